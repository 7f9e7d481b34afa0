import QtQuick
import QtQuick.Controls
import Quillfen

// A token's field: a bare text input in a field's frame. Qt 6.4 drops the
// accessible name of an item whose Accessible.passwordEdit is set, as a
// TextField sets it for itself. The input's echo mode alone makes it a
// password field to assistive tools, and its name stays; they read its mask,
// never the token (TextInputAccessible).
Control {
    id: field
    // The input's objectName, for tests and key handling.
    property alias inputName: input.objectName
    property alias text: input.text
    property string accessibleName
    property bool revealed: false
    signal edited(string text)

    topPadding: Theme.px(4)
    bottomPadding: Theme.px(4)
    leftPadding: Theme.px(6)
    rightPadding: Theme.px(6)
    background: Rectangle {
        radius: 2
        color: Theme.palette.base
        border.color: input.activeFocus ? Theme.accent : Theme.withAlpha(Theme.primary, 0.3)
    }
    contentItem: TextInput {
        id: input
        activeFocusOnTab: true
        selectByMouse: true
        clip: true
        color: Theme.palette.text
        selectionColor: Theme.palette.highlight
        selectedTextColor: Theme.palette.highlightedText
        echoMode: field.revealed ? TextInput.Normal : TextInput.Password
        font.family: "monospace"
        font.pixelSize: Theme.px(12)
        onTextEdited: field.edited(text)
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        Accessible.name: field.accessibleName
        Text {
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            visible: !input.text && !input.preeditText
            text: "ghp_xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
            font: input.font
            color: Theme.secondary
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
