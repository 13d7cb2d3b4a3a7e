/*
 * Turns the argument list into a call of one verb, and the ExitCode of that verb into the int for
 * the shell. Wrong arguments found here end in the same way: a message and the usage on err, and
 * kBadArguments. IsDesktopLaunch is asked before RunCommandLine and names the verbs itself, so a
 * new verb has to be added in both functions.
 */
#include "app/command_line.h"

#include <optional>
#include <string>
#include <vector>

#include "app/batch_command.h"
#include "app/convert_command.h"
#include "app/exit_code.h"
#include "texts.h"
#include "version.h"

namespace trovane {

namespace {

int BadArguments(std::ostream& err, const std::string& message) {
    err << message << '\n' << texts::kUsage << std::flush;
    return static_cast<int>(ExitCode::kBadArguments);
}

}  // namespace

int RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
    // Skips the program name. With argc 0 there is none to skip, and the range is empty instead of
    // running backwards.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (args.empty()) {
        err << texts::kUsage << std::flush;
        return static_cast<int>(ExitCode::kBadArguments);
    }
    const std::string& verb = args[0];
    const std::size_t count = args.size() - 1;
    if (verb == "--help" || verb == "--version") {
        if (count != 0) {
            return BadArguments(err, texts::kArgumentCount);
        }
        out << (verb == "--help" ? texts::kUsage : std::string(kVersionText) + "\n") << std::flush;
        return static_cast<int>(ExitCode::kSuccess);
    }
    if (verb == "batch") {
        BatchCommandOptions options;
        std::vector<std::string> positional;
        std::optional<std::string> format;
        for (std::size_t i = 1; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (arg == "--dry-run") {
                options.dryRun = true;
            } else if (arg == "--no-overwrite") {
                options.noOverwrite = true;
            } else if (arg == "--report" || arg == "--format") {
                // The option takes the next argument as its value and the index moves past it, so
                // the value is not counted as a positional. When an option is repeated, the last
                // value stands.
                if (i + 1 >= args.size()) {
                    return BadArguments(err, texts::kOptionNeedsValue + arg);
                }
                (arg == "--report" ? options.report : format) = args[++i];
            } else if (arg.starts_with("--")) {
                return BadArguments(err, std::string(texts::kUnknownOption) + ": " + arg);
            } else {
                positional.push_back(arg);
            }
        }
        // Counted after the loop because options may stand between the three paths, as in "batch
        // t.csv --dry-run tpl out".
        if (positional.size() != 3) {
            return BadArguments(err, texts::kArgumentCount);
        }
        if (format && *format != "json" && *format != "text") {
            return BadArguments(err, std::string(texts::kUnknownFormat) + ": " + *format);
        }
        // Even "--format text" is refused without --dry-run, since the format applies to the
        // preview alone.
        if (format && !options.dryRun) {
            return BadArguments(err, texts::kFormatNeedsDryRun);
        }
        // Without --format the optional is empty and compares unequal, which leaves the text form.
        options.json = format == "json";
        options.tablePath = positional[0];
        options.templateFolder = positional[1];
        options.outputFolder = positional[2];
        return static_cast<int>(RunBatchCommand(options, out, err));
    }
    if (verb == "convert") {
        if (count != 2) {
            return BadArguments(err, texts::kArgumentCount);
        }
        return static_cast<int>(RunConvertCommand(args[1], args[2], err));
    }
    return BadArguments(err, std::string(texts::kUnknownCommand) + ": " + verb);
}

bool IsDesktopLaunch(int argc, char** argv) {
    if (argc <= 1) {
        return true;
    }
    if (argc > 2) {
        return false;
    }
    const std::string arg = argv[1];
    // A lone "batch" goes to RunCommandLine and gets the argument count message there. An empty
    // argument goes there too and ends as an unknown command.
    return !arg.empty() && arg[0] != '-' && arg != "batch" && arg != "convert";
}

}  // namespace trovane
