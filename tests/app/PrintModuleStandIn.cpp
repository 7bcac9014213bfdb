// Stand-ins for print modules of other builds, for the loader's tests: built with
// STAND_IN_OTHER_VERSION, one made for another version of the interface, which refuses the
// editor's; without it, a shared object that lacks the entry point.
#include "print/PrintModule.h"

#include <QtGlobal>

#ifdef STAND_IN_OTHER_VERSION
extern "C" Q_DECL_EXPORT PrintModule *quillet_create_print_module(int interfaceVersion)
{
    Q_UNUSED(interfaceVersion);
    return nullptr;
}
#else
extern "C" Q_DECL_EXPORT int quillet_print_module_stand_in()
{
    return 0;
}
#endif
