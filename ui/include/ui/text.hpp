// The program's texts are UTF-8 string views in plain C++ tables; Qt shows QStrings.
#pragma once

#include <QString>

#include <string_view>

namespace velquira::ui {

inline QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace velquira::ui
