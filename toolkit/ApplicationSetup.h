#pragma once

class QApplication;

// What every start of the program does before its first window: Qt's own texts in
// Japanese, the classic font names mapped onto the fonts installed here, and the program's
// icon for every window.
namespace ApplicationSetup
{

void prepare(QApplication &app);

} // namespace ApplicationSetup
