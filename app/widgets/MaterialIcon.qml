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
        // The profile tab's rows and sheets.
        "category": 0xe574,
        "mark_email_unread": 0xf18a,
        "format_size": 0xe245,
        "dark_mode": 0xe51c,
        "light_mode": 0xe518,
        "brightness_auto": 0xe1ab,
        "cleaning_services": 0xf0ff,
        "science": 0xea4b,
        "lock": 0xe897,
        "logout": 0xe9ba,
        "group": 0xe7ef,
        "work": 0xe8f9,
        "delete": 0xe872,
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
        "pending_actions": 0xf1bb,
        "receipt_long": 0xef6e,
        "checklist": 0xe6b1,
        "cloud_done": 0xe2bf,
        "quiz": 0xf04c,
        "chevron_left": 0xe5cb,
        "chevron_right": 0xe5cc,
        "calendar_today": 0xe935,
        "date_range": 0xe916,
        "tune": 0xe429,
        "check": 0xe5ca,
        "close": 0xe5cd,
        "error_outline": 0xe001,
        "trending_up": 0xe8e5,
        "shopping_bag": 0xf1cc,
        "account_balance_wallet": 0xe850,
        "inventory_2": 0xe1a1,
        "account_balance": 0xe84f,
        "balance": 0xeaf6,
        "show_chart": 0xe6e1,
        "calculate": 0xea5f,
        "menu_book": 0xea19,
        "north_east": 0xf1e1,
        "south_west": 0xf1e5,
        "swap_horiz": 0xe8d4,
        "point_of_sale": 0xf17e,
        "shopping_cart": 0xe8cc,
        "edit_note": 0xe745,
        "remove_circle_outline": 0xe15d,
        "add_circle_outline": 0xe148,
        "inventory": 0xe179,
        "edit": 0xe3c9,
        "cloud": 0xe2bd,
        "folder": 0xe2c7,
        "folder_open": 0xe2c8,
        "arrow_drop_down": 0xe5c5,
        "file_download": 0xe2c4,
        "layers": 0xe53b,
        "play_arrow": 0xe037,
        "lock_outline": 0xe899,
        "verified": 0xef76,
        "hourglass_empty": 0xe88b,
        "info": 0xe88e,
        "group_add": 0xe7f0,
        "person_add": 0xe7fe,
        "star": 0xe838,
        "security": 0xe32a,
        "visibility": 0xe8f4,
        "storage": 0xe1db,
        "radio_button_unchecked": 0xe836,
        "send": 0xe163,
        "exit_to_app": 0xe879,
        "notifications_none": 0xe7f5,
        "notifications_off": 0xe7f6,
        "info_outline": 0xe88f,
        "expand_more": 0xe5cf,
        "cloud_download": 0xe2c0,
        "content_copy": 0xe14d,
        "keyboard": 0xe312,
        "search": 0xe8b6,
        // The voucher modal's actions.
        "picture_as_pdf": 0xe415,
        "grid_on": 0xe3ec,
        "chat": 0xe0b7,
        "mail": 0xe158,
        "swap_vert": 0xe8d5,
        "keyboard_return": 0xe31b,
        "block": 0xe14b,
        "expand_less": 0xe5ce
    })
    width: size
    height: size
    font.family: "Material Icons"
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    text: codepoints[name] !== undefined ? String.fromCodePoint(codepoints[name]) : ""
}
