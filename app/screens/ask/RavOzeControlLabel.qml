import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zuvo

// The small capitals label over every control and card section of the answer screen.
Label {
    font.pixelSize: 12
    font.bold: true
    font.letterSpacing: 0.6
    color: AppColors.of(Material.theme === Material.Dark).answerMuted
}
