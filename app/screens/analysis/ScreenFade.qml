import QtQuick

// The fade-in of an analysis screen when its data arrives: the standard ease-out curve, the cubic
// Bézier (0, 0, 0.58, 1), not Qt's OutCubic.
NumberAnimation {
    objectName: "screenFade"
    from: 0
    to: 1
    duration: 500
    easing.type: Easing.Bezier
    easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
}
