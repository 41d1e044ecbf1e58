import QtQuick

// One Material Design icon, from the Material Icons font that scripts/setup installs, centred in a
// square box of `size` so icons of every name line up with each other and with the text beside them.
Text {
    id: root
    objectName: "materialIcon"
    // A name from the table below.
    property string name
    property real size: 24
    // The one icon table: names as the screens use them, to the font's code points.
    readonly property var codepoints: ({
        "home": 0xe88a,
        "report": 0xe873,
        "settings": 0xe8b8,
        "analytics": 0xef3e,
        "bar_chart": 0xe26b,
        "person": 0xe7fd,
        "warning": 0xe002,
        "error": 0xe000,
        "auto_awesome": 0xe65f,
        "arrow_forward": 0xe5c8,
        "business": 0xe0af,
        "check_circle": 0xe86c,
        "cloud_sync": 0xeb5a,
        "cancel": 0xe5c9,
        "schedule": 0xe8b5,
        "refresh": 0xe5d5,
        "cloud_off": 0xe2c1,
        "inbox": 0xe156,
        "add": 0xe145,
        "arrow_back": 0xe5c4,
        "pending_actions": 0xf1bb
    })
    width: size
    height: size
    font.family: "Material Icons"
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    text: codepoints[name] !== undefined ? String.fromCodePoint(codepoints[name]) : ""
}
