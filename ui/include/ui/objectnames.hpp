// The layout's names for the controls of each window, as their object names: the one place a
// window, a layout table or a test takes them from. The names of the rows on the pages (their
// frames and statements) live in the page tables, beside their rectangles.
#pragma once

#include <QString>

#include <string_view>

namespace velquira::ui::names {

// An element of a repeated control adds its index to the array's name: "Option3_4", "Label3_0".
inline QString element(std::string_view array, int index) {
    return QStringLiteral("%1_%2")
        .arg(QLatin1String(array.data(), static_cast<qsizetype>(array.size())))
        .arg(index);
}

// The seven options of item n form the array "Option<n>"; its element i is position i + 1.
inline QString optionArray(int item) {
    return QStringLiteral("Option%1").arg(item);
}
inline QString option(int item, int index) {
    return QStringLiteral("Option%1_%2").arg(item).arg(index);
}

// The column headings "1" .. "7" above the rows of every page.
inline constexpr std::string_view headingArray = "Label3";
inline QString heading(int index) {
    return element(headingArray, index);
}

namespace main {
inline constexpr std::string_view banner = "Picture2";
inline constexpr std::string_view address = "Label2";
inline constexpr std::string_view menuTest = "mnuTest";
inline constexpr std::string_view menuStress = "mnuStressInfo";  // the drop-down "&El stress"
inline constexpr std::string_view menuSigns = "mnuSStress";
inline constexpr std::string_view menuAbout = "mnuAcerca";
inline constexpr std::string_view menuClose = "mnuCerrar";
}  // namespace main

namespace page1 {
inline constexpr std::string_view instructionsFrame = "Frame1";
inline constexpr std::string_view instructions = "Label1";
inline constexpr std::string_view next = "Command1";  // " Ir a página 2"
}  // namespace page1

namespace page2 {
inline constexpr std::string_view next = "Command2";  // "Ir a página 3"
}  // namespace page2

namespace page3 {
inline constexpr std::string_view result = "Command1";  // "Resultados"
inline constexpr std::string_view leave = "Command2";   // "Salir"
}  // namespace page3

namespace signs {
inline constexpr std::string_view heading = "Label1";
inline constexpr std::string_view list = "List1";
inline constexpr std::string_view close = "Command1";  // "&Cerrar"
}  // namespace signs

// A name above as a QString, for setObjectName() and findChild().
inline QString qt(std::string_view name) {
    return QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace velquira::ui::names
