// The control-state file of a window ("KEY.txt" in the settings folder): one line per control,
// "identifier ESC class ESC state-text" and a line end. CR and LF inside a class or a text are kept
// as the bytes 0x01 and 0x02, so that every control stays on one line.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace trovane {

inline constexpr char kStateSeparator = '\x1B';
inline constexpr char kEscapedCr = '\x01';
inline constexpr char kEscapedLf = '\x02';

// What the writer takes of a control: up to 255 bytes of its class name and 20,479 of its text.
inline constexpr std::size_t kMaxClassNameBytes = 255;
inline constexpr std::size_t kMaxWindowTextBytes = 20479;
// What the reader keeps of a line's fields; longer fields are cut at a character boundary.
inline constexpr std::size_t kMaxReadClassBytes = 783;
inline constexpr std::size_t kMaxReadTextBytes = 20479;

// Identifiers of controls that never get a line (labels and the like).
inline constexpr int kUnnamedControlId = 65535;
inline constexpr int kUnnamedControlIdAlt = 65533;

// Window-class names with a state text of their own, as the file names them.
inline constexpr char kEditClass[] = "Edit";
inline constexpr char kButtonClass[] = "Button";
inline constexpr char kComboBoxClass[] = "ComboBox";
inline constexpr char kStaticClass[] = "Static";

struct ControlStateLine {
    int id = 0;
    std::string className;
    // Unescaped: CR and LF as themselves.
    std::string text;
    bool operator==(const ControlStateLine&) const = default;
};

// "KEY.txt" in the settings folder.
std::filesystem::path ControlStateFilePath(const std::filesystem::path& settingFolder,
                                           std::string_view key);

// Class names compared without regard to ASCII case; lowerName is written in lower case.
bool IsControlClass(std::string_view className, std::string_view lowerName);

// False for the controls that get no line: identifiers 65535 and 65533 (in their low 16 bits), and
// any control but a combo box or a button whose text is "Spin1" (ASCII case ignored).
bool IsStateLineWritten(const ControlStateLine& line);

// The file's bytes: "id ESC class ESC text CR LF" per line, the class cut to 255 bytes and the text
// to 20,479, the text escaped.
std::string FormatControlStates(const std::vector<ControlStateLine>& lines);

// The lines of the file's bytes. A CR byte is dropped wherever it stands; a third and later ESC of
// a line is dropped; the identifier is read as a decimal number (0 when it is none); a last line
// without a line end is not taken.
std::vector<ControlStateLine> ParseControlStates(std::string_view bytes);

// A decimal number as the file's readers take one: leading blanks, a sign, the digits up to the
// first other character; 0 when there are none, the nearest int when it is too large.
int ParseStateNumber(std::string_view text);

}  // namespace trovane
