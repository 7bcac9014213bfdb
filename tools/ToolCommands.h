#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct ToolOptions;

// The command-line tool: export, import and check of pattern files.
class ToolCommands
{
public:
    enum ExitStatus { Success = 0, BadInput = 1, BadUsage = 2 };

    // Runs the tool on its arguments (without the program name): data goes to out, messages
    // to err. Returns the exit status.
    static int run(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

private:
    static int exportTable(const ToolOptions &options, std::ostream &out, std::ostream &err);
    static int exportMany(const ToolOptions &options, std::ostream &err);
    // The table of one input file, or false after its error was reported.
    static bool exportText(const ToolOptions &options, const std::string &charset,
                           const std::string &input, std::string &text, std::ostream &err);
    static int importTable(const ToolOptions &options, std::ostream &out, std::ostream &err);
    static int check(const ToolOptions &options, std::ostream &out, std::ostream &err);
    static int newFont(const ToolOptions &options, std::ostream &out, std::ostream &err);
    static int render(const ToolOptions &options, std::ostream &out, std::ostream &err);
};
