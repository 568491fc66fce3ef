// The program's colours: green text on blue pages, the main window on black, the signs on white,
// the keyboard's ring and the information sign, and the toolkit's own light colours for everything
// else (buttons, menus, lists, message boxes). Every colour the program sets is here.
#pragma once

#include <QColor>
#include <QPalette>

#include <array>

namespace velquira::ui {

inline QColor pageBlue() {
    return QColor(0, 0, 255);
}
inline QColor textGreen() {
    return QColor(0, 255, 0);
}
inline QColor mainBlack() {
    return QColor(0, 0, 0);
}
inline QColor listWhite() {
    return QColor(255, 255, 255);
}

// The keyboard-focus ring on the blue windows: about 8.6:1 against the blue.
inline QColor focusRingColour() {
    return QColor(255, 255, 255);
}

// The information sign of the message boxes: a blue disc with a navy rim and a white "i".
inline QColor signRim() {
    return QColor(0, 0, 128);
}
inline QColor signDisc() {
    return QColor(32, 96, 224);
}
inline QColor signLetter() {
    return QColor(255, 255, 255);
}

// The light palette the toolkit's Fusion style draws with where no desktop theme sets one, role
// by role; the same for active and inactive windows. Every role the running Qt has is set, so
// nothing of a desktop's palette fills in, and none is left black.
inline QPalette toolkitPalette() {
    struct Role {
        QPalette::ColorRole role;
        QRgb active;
        QRgb disabled;
    };
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    constexpr std::size_t roleCount = 21;
#else
    constexpr std::size_t roleCount = 20;
#endif
    constexpr std::array<Role, roleCount> roles{{
        {QPalette::WindowText, 0xff000000, 0xffbebebe},
        {QPalette::Button, 0xffefefef, 0xffefefef},
        {QPalette::Light, 0xffffffff, 0xffffffff},
        {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
        {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
        {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
        {QPalette::Text, 0xff000000, 0xffbebebe},
        {QPalette::BrightText, 0xffffffff, 0xffffffff},
        {QPalette::ButtonText, 0xff000000, 0xffbebebe},
        {QPalette::Base, 0xffffffff, 0xffefefef},
        {QPalette::Window, 0xffefefef, 0xffefefef},
        {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
        {QPalette::Highlight, 0xff308cc6, 0xff919191},
        {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
        {QPalette::Link, 0xff0000ff, 0xff0000ff},
        {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
        {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
        {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
        {QPalette::ToolTipText, 0xff000000, 0xff000000},
        {QPalette::PlaceholderText, 0x80000000, 0x80000000},
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        // (the accent, a role from Qt 6.6, is the highlight's colour, as Fusion's own)
        {QPalette::Accent, 0xff308cc6, 0xff919191},
#endif
    }};
    QPalette palette(Qt::black);
    for (const Role& r : roles) {
        palette.setColor(QPalette::Active, r.role, QColor::fromRgba(r.active));
        palette.setColor(QPalette::Inactive, r.role, QColor::fromRgba(r.active));
        palette.setColor(QPalette::Disabled, r.role, QColor::fromRgba(r.disabled));
    }
    palette.setResolveMask(~QPalette::ResolveMask(0));
    return palette;
}

}  // namespace velquira::ui
