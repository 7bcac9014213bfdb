#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Writes a whole file so that nothing the user had is destroyed: an existing regular file is
// replaced atomically when that keeps everything it had, and overwritten in place (after room
// for the new content was proven) when a replacement would take away its owner, group, links
// or folder; anything that is not a regular file is written as it is, and nothing ever blocks.
class FileWriter
{
public:
    // How a write reached its target. Each rule is chosen by write() in this order.
    enum class Rule {
        None,           // nothing was written
        StandardStream, // /dev/stdout, /dev/stderr, /dev/fd/N: the process's own descriptor,
                        // so that its offset and append mode stay as the shell opened them
        Stream,         // a device, named pipe, terminal or socket: written as it is, never
                        // created, emptied or replaced; a pipe without a reader is refused
        Create,         // nothing had the name: a complete new file is renamed into place
        InPlaceLinks,   // the file has other hard links, which a replacement would split off
        InPlaceAcl,     // the file carries an access control list a new file would not have
        InPlaceFolder,  // the folder refuses new files, but the file itself is writable
        InPlaceOwner,   // the process may not give a new file the old owner, group or mode
        Replace,        // a new file with the old mode, owner and group is renamed over it
    };

    struct Result {
        bool ok = false;
        Rule rule = Rule::None;
        std::string error; // the system's reason when ok is false
        int errorNumber = 0;
    };

    // Writes bytes to path (a byte string, as the system takes it). A symbolic link is
    // followed and its target written; the link stays. A name that cannot be resolved (a link
    // loop, a missing folder, a file in the way) is an error with the system's reason.
    static Result write(const std::string &path, std::string_view bytes);
    static Result write(const std::string &path, const std::vector<std::uint8_t> &bytes);

    // Writes bytes to an open descriptor, e.g. standard output for the name "-".
    static Result writeDescriptor(int fd, std::string_view bytes);

    static const char *name(Rule rule);

    // Many files written together with one flush to disk instead of one per file, which
    // would cost more than all the rest of a run over many small files. Each new file is
    // complete and flushed before any of them replaces its target, so every target still
    // ends up either old or new. Files that follow an in-place or stream rule are written at
    // once, as write() does.
    class Batch
    {
    public:
        using Done = std::function<void(const Result &)>;

        Batch() = default;
        ~Batch(); // removes the new files of a batch that was never committed
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

        // Writes bytes for path now or prepares them for commit(); done receives the result
        // once it is known.
        void add(const std::string &path, std::string_view bytes, Done done);

        // Flushes the prepared files and renames each over its target.
        void commit();

    private:
        struct Pending {
            std::string temporary;
            std::string target;
            std::string folder;
            Rule rule;
            Done done;
        };
        std::vector<Pending> m_pending;
    };
};
