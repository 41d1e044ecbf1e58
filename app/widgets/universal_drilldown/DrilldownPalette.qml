import QtQuick

// The drill-down's colours for the theme in force.
QtObject {
    property bool dark: false
    readonly property color card: dark ? "#171B21" : "#FFFFFF"
    readonly property color page: dark ? "#0F1115" : "#F6F8FA"
    readonly property color bgSoft: dark ? "#11161D" : "#FAFBFC"
    readonly property color line: dark ? "#262C35" : "#E5E9EF"
    readonly property color text: dark ? "#F8FAFC" : "#0F172A"
    readonly property color small: dark ? "#CBD5E1" : "#475569"
    readonly property color xs: dark ? "#94A3B8" : "#64748B"
    readonly property color textMuted: dark ? "#64748B" : "#94A3B8"
    readonly property color barrier: dark ? Qt.rgba(0, 0, 0, 0.85) : Qt.rgba(15 / 255, 23 / 255, 42 / 255, 0.6)
    readonly property color accent: "#1A6FD8"
}
