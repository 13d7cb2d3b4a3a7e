#include "office/libreoffice/japanese_fonts.h"

namespace trovane::libreoffice {

namespace {

// IPAGothic, IPAPGothic, IPAMincho and IPAPMincho have the advance widths of ＭＳ ゴシック,
// ＭＳ Ｐゴシック, ＭＳ 明朝 and ＭＳ Ｐ明朝; every fixed-pitch Japanese face has the same ones
// (a full-width character one em, a half-width one half), so IPAGothic and IPAMincho also fit the
// fixed-pitch HG faces.
constexpr char kGothic[] = "IPAGothic,Noto Sans Mono CJK JP";
constexpr char kPGothic[] = "IPAPGothic,Noto Sans CJK JP";
constexpr char kMincho[] = "IPAMincho,Noto Serif CJK JP";
constexpr char kPMincho[] = "IPAPMincho,Noto Serif CJK JP";
constexpr char kSans[] = "Noto Sans CJK JP";
constexpr char kSerif[] = "Noto Serif CJK JP";

constexpr FontStandIn kStandIns[] = {
    {"ＭＳ ゴシック", kGothic},
    {"MS Gothic", kGothic},
    {"ＭＳ Ｐゴシック", kPGothic},
    {"MS PGothic", kPGothic},
    {"MS UI Gothic", kPGothic},
    {"ＭＳ 明朝", kMincho},
    {"MS Mincho", kMincho},
    {"ＭＳ Ｐ明朝", kPMincho},
    {"MS PMincho", kPMincho},
    {"メイリオ", kSans},
    {"Meiryo", kSans},
    {"Meiryo UI", kSans},
    {"游ゴシック", kSans},
    {"游ゴシック体", kSans},
    {"游ゴシック Light", kSans},
    {"游ゴシック Medium", kSans},
    {"Yu Gothic", kSans},
    {"YuGothic", kSans},
    {"Yu Gothic UI", kSans},
    {"Yu Gothic Light", kSans},
    {"Yu Gothic Medium", kSans},
    {"游明朝", kSerif},
    {"游明朝体", kSerif},
    {"游明朝 Light", kSerif},
    {"游明朝 Demibold", kSerif},
    {"Yu Mincho", kSerif},
    {"YuMincho", kSerif},
    {"Yu Mincho Light", kSerif},
    {"Yu Mincho Demibold", kSerif},
    {"HGｺﾞｼｯｸM", kGothic},
    {"HGｺﾞｼｯｸE", kGothic},
    {"HGPｺﾞｼｯｸM", kPGothic},
    {"HGPｺﾞｼｯｸE", kPGothic},
    {"HGSｺﾞｼｯｸM", kPGothic},
    {"HGSｺﾞｼｯｸE", kPGothic},
    {"HG明朝B", kMincho},
    {"HG明朝E", kMincho},
    {"HGP明朝B", kPMincho},
    {"HGP明朝E", kPMincho},
    {"HGS明朝B", kPMincho},
    {"HGS明朝E", kPMincho},
    {"HG丸ｺﾞｼｯｸM-PRO", kPGothic},
    {"HG創英角ｺﾞｼｯｸUB", kGothic},
    {"HGP創英角ｺﾞｼｯｸUB", kPGothic},
    {"HGS創英角ｺﾞｼｯｸUB", kPGothic},
    // The Latin faces that Japanese files pair with those. Excel shows Japanese text in any
    // cell's font and keeps one font for the cell; LibreOffice does so only for a face with
    // Japanese glyphs, and otherwise stores the Japanese characters of an Arial cell in runs of
    // another face and gives its number cells the workbook's standard font.
    {"Arial", kPGothic},
    {"Arial Black", kPGothic},
    {"Century Gothic", kPGothic},
    {"Verdana", kPGothic},
    {"Tahoma", kPGothic},
    {"Calibri", kPGothic},
    {"Segoe UI", kPGothic},
    {"Century", kPMincho},
    {"Times New Roman", kPMincho},
    {"Cambria", kPMincho},
    {"Courier New", kGothic},
};

std::string XmlText(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped.append("&amp;");
                break;
            case '<':
                escaped.append("&lt;");
                break;
            case '>':
                escaped.append("&gt;");
                break;
            default:
                escaped.push_back(c);
        }
    }
    return escaped;
}

}  // namespace

std::span<const FontStandIn> JapaneseFontStandIns() {
    return kStandIns;
}

std::string JapaneseFontConfig(const std::string& systemConfig) {
    std::string config =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
        "<fontconfig>\n";
    // Before the system's rules, as its own metric aliases are, so that its fallbacks come after
    // the stand-ins.
    for (const FontStandIn& standIn : kStandIns) {
        config.append("<alias binding=\"same\"><family>")
            .append(standIn.face)
            .append("</family><prefer>");
        const std::string faces = standIn.standIns;
        for (std::size_t begin = 0; begin <= faces.size();) {
            const std::size_t comma = faces.find(',', begin);
            const std::size_t end = comma == std::string::npos ? faces.size() : comma;
            config.append("<family>").append(faces, begin, end - begin).append("</family>");
            begin = end + 1;
        }
        config.append("</prefer></alias>\n");
    }
    // A relative name is looked up where fontconfig looks for its own configuration.
    return config.append("<include>")
        .append(systemConfig.empty() ? std::string("fonts.conf") : XmlText(systemConfig))
        .append("</include>\n</fontconfig>\n");
}

}  // namespace trovane::libreoffice
