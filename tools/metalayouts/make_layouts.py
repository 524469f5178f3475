#!/usr/bin/env python3
"""Writes the layout files of the screens between missions (menu, map, dialogs).

The help dialog has sixteen pages and the settings a grid of choices: writing them by
hand would be copies of one another. The other meta layouts are kept by hand (HAND_KEPT).

    make_layouts.py [--root DIR]            write the files under DIR/data
    make_layouts.py [--root DIR] --check    exit 1 when a committed file differs from what
                                            would be written, or a meta layout is neither
                                            written here nor listed as kept by hand
"""
import argparse
import io
import json
import sys
from pathlib import Path

BROWN = "#5c3a1e"
CREAM = "#fff8e4"


def img(sprite, size, depth=0, **kw):
    c = {"type": "Image", "sprite": sprite, "size": size, "depth": depth}
    c.update(kw)
    return c


def label(text, size=26, depth=1, color=BROWN, bold=False, wrap=None):
    c = {"type": "Label", "text": text, "fontSize": size, "color": color, "depth": depth}
    if bold:
        c["bold"] = True
    if wrap:
        c["wrap"] = wrap
    return c


def node(name, pos=None, components=None, children=None, active=None, scale=None):
    n = {"name": name}
    if pos is not None:
        n["position"] = pos
    if scale is not None:
        n["scale"] = scale
    if active is not None:
        n["active"] = active
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def button(name, pos, sprite, size, handler, target="", depth=2, children=None):
    return node(name, pos, [img(sprite, size, depth),
                            {"type": "Button", "pressScale": 0.92,
                             "onClick": [{"target": target, "handler": handler}]}], children)


def text_button(name, pos, sprite, size, handler, text, target="", depth=2, text_size=26, color=CREAM, extra=None):
    kids = [node("Label", [0, 2], [label(text, text_size, depth + 1, color)])]
    kids += extra or []
    return button(name, pos, sprite, size, handler, target, depth, kids)


# Layouts of data/Meta this script leaves alone: dialogs with one-off art and rows that
# were tuned on screen. Edit those files themselves.
HAND_KEPT = [
    "DialogAchievement", "DialogDailyGift", "DialogEventFriend", "DialogLogin", "DialogMessage", "DialogMission",
    "DialogPickUser", "DialogRefill", "DialogSelectFriend", "DialogShop", "DialogSpecialGift", "ItemAchievement",
    "ItemPickUser", "ItemReceive", "ItemRequireMission", "ItemSelectFriend", "ItemShop", "PopupAchievement",
    "SubDiamond",
]

FILES = {}


def write(path, data):
    out = io.StringIO()
    json.dump(data, out, ensure_ascii=False, indent=1)
    out.write("\n")
    FILES[path] = out.getvalue()


def dim():
    return node("BgBlack", None, [img("Common/Panels/Dim", [1280, 720]), {"type": "TouchBlocker"}], active=False)


def title(path_name, text):
    return node("Logo", [0, 0], None, [
        node("Ribbon", None, [img("Common/Panels/Ribbon", [460, 96], 1)]),
        node(path_name, [0, 6], [label(text, 32, 2, CREAM, True)]),
    ])


def dialog_root(component, children, order=300):
    return {"components": [{"type": "UiRoot", "sortingOrder": order}, {"type": component}], "children": children}


# ---------------------------------------------------------------- settings

def choice(name, x, y, handler, text):
    return text_button(name, [x, y], "Meta/Icons/ButtonChoice", [200, 72], handler, text, depth=2,
                       text_size=24, color=BROWN,
                       extra=[node("Chosen", [82, 22], [img("Meta/Icons/Chosen", [40, 40], 4)], active=False)])


def switch(name, x, sprite, handler, text):
    return button(name, [x, 160], sprite, [96, 96], handler, children=[
        node("Label", [0, 70], [label(text, 24, 3)]),
        node("On", [0, -66], [label("On", 22, 3, "#3f7a2a", True)]),
        node("Off", [0, -66], [label("Off", 22, 3, "#c8452e", True)], active=False),
    ])


setting = dialog_root("DialogSetting", [
    dim(),
    node("Main", None, None, [
        node("Board", None, [img("Common/Panels/Board", [800, 660], 1)]),
        node("Background", [0, 300], None, [title("Name", "Settings")]),
        button("Close", [360, 290], "Meta/Icons/Close", [88, 88], "ButtonClose", depth=3),
        switch("Music", -270, "Common/Panels/MusicOn", "MusicButton", "Music"),
        switch("Sound", -90, "Common/Panels/SoundOn", "SoundButton", "Sound"),
        button("Help", [90, 160], "Common/Panels/IconHelp", [96, 96], "ButtonHelp",
               children=[node("Label", [0, 70], [label("Help", 24, 3)])]),
        button("Info", [270, 160], "Meta/Icons/Info", [96, 96], "ButtonInfo",
               children=[node("Label", [0, 70], [label("Info", 24, 3)])]),
        node("LanguageTitle", [0, 36], [label("Language", 26, 2)]),
        choice("LangEN", -220, -20, "LanguageEnglish", "English"),
        choice("LangVI", 0, -20, "LanguageVietnamese", "Tiếng Việt"),
        choice("LangZH", 220, -20, "LanguageChinese", "中文"),
        node("TextSizeTitle", [0, -96], [label("Text size", 26, 2)]),
        choice("TextNormal", -110, -152, "TextNormal", "Normal"),
        choice("TextLarge", 110, -152, "TextLarge", "Large"),
        text_button("Fb", [0, -250], "Common/Panels/ButtonGreen", [240, 72], "ButtonFB", "Login", depth=2),
    ], active=False, scale=[0, 0, 1]),
])
write("data/Meta/DialogSetting.layout.json", setting)

# ---------------------------------------------------------------- help

PAGES = 16
# One picture a page, of what the page is about.
PICTURES = ["Meta/Map/ButtonRed", "Meta/Icons/Heart", "Common/Hud/star", "Common/Hud/clock", "Common/Hud/farm",
            "Common/Images/caydat4", "Common/Hud/factory", "Common/Hud/may", "Common/Hud/storage", "Common/Hud/shop",
            "Common/Hud/task", "Common/Hud/town", "Common/Hud/result", "Common/Panels/Diamond",
            "Meta/Icons/Gift", "Meta/Icons/Setting"]
pages = []
for i in range(1, PAGES + 1):
    pages.append(node(str(i), [(i - 1) * 720, 0], None, [
        node("Picture", [0, 120], [img(PICTURES[i - 1], [120, 120], 3)]),
        node("Title", [0, 10], [label("", 30, 3, BROWN, True)]),
        node("Text", [0, -90], [label("", 24, 3, BROWN, wrap=600)]),
    ]))
dots = [node(str(i), [(i - (PAGES + 1) / 2) * 30, 0], [img("Meta/Icons/DotOff", [24, 24], 3)],
             [node("On", None, [img("Meta/Icons/DotOn", [24, 24], 4)], active=(i == 1))]) for i in range(1, PAGES + 1)]
help_dialog = dialog_root("DialogHelp", [
    dim(),
    node("Main", None, None, [
        node("Bg1", None, [img("Common/Panels/Board", [900, 620], 1)], [
            node("Texture", [0, 290], None, [node("Ribbon", None, [img("Common/Panels/Ribbon", [460, 96], 2)]),
                                             node("Title", [0, 6], [label("Help", 32, 3, CREAM, True)])]),
        ]),
        node("Scroll View", [0, 10], [{"type": "Panel", "clipSize": [720, 440]},
                                      {"type": "ScrollView", "horizontal": True, "vertical": False,
                                       "contentSize": [720 * PAGES, 440], "content": "Grid"}],
             [node("Grid", None, None, pages)]),
        node("Page", [0, -240], None, dots),
        button("Prev", [-400, 10], "Meta/Icons/Prev", [88, 88], "ButtonPrev", depth=3),
        button("Next", [400, 10], "Meta/Icons/Next", [88, 88], "ButtonNext", depth=3),
        button("Close", [410, 270], "Meta/Icons/Close", [88, 88], "ButtonClose", depth=3),
    ], active=False, scale=[0, 0, 1]),
], order=320)
write("data/Meta/DialogHelp.layout.json", help_dialog)

# ---------------------------------------------------------------- info (credits)

info = dialog_root("DialogInfo", [
    dim(),
    node("Panel", None, None, [
        node("Left", [-520, -645], [img("Meta/Icons/Sheaf", [120, 520], 2)]),
        node("Right", [520, -650], [img("Meta/Icons/Sheaf", [120, 520], 2)]),
    ], active=False),
    node("Main", None, None, [
        node("Board", None, [img("Common/Panels/Board", [760, 560], 1)]),
        node("Logo", [0, 260], None, [node("Ribbon", None, [img("Common/Panels/Ribbon", [460, 96], 2)]),
                                      node("Title", [0, 6], [label("Info", 32, 3, CREAM, True)])]),
        node("Text", [0, 0], [label("", 24, 3, BROWN, wrap=640)]),
        button("Close", [350, 250], "Meta/Icons/Close", [88, 88], "ButtonClose", depth=3),
    ], active=False, scale=[0, 0, 1]),
], order=320)
write("data/Meta/DialogInfo.layout.json", info)

# ---------------------------------------------------------------- rate prompt

share = dialog_root("DialogShare", [
    dim(),
    node("Main", None, None, [
        node("BackGround", None, [img("Common/Panels/Board", [640, 420], 1)], [
            node("Logo", [0, 200], None, [node("Ribbon", None, [img("Common/Panels/Ribbon", [420, 90], 2)]),
                                          node("name", [0, 6], [label("Rate", 30, 3, CREAM, True)])]),
        ]),
        node("Content", [0, 40], [label("", 26, 3, BROWN, wrap=540)]),
        text_button("Rate", [130, -120], "Common/Panels/ButtonGreen", [220, 80], "ButtonRate", "Rate it"),
        text_button("Nothank", [-130, -120], "Common/Panels/ButtonRed", [220, 80], "ButtonNothank", "No, thanks"),
    ], active=False, scale=[0, 0, 1]),
], order=310)
write("data/Meta/DialogShare.layout.json", share)

# ---------------------------------------------------------------- veils

write("data/Meta/DialogLoading.layout.json", {
    "active": False,
    "components": [{"type": "UiRoot", "sortingOrder": 290}, {"type": "DialogLoading"}],
    "children": [node("Veil", None, [img("Common/Panels/Dim", [1280, 720]), {"type": "TouchBlocker"}]),
                 node("Loading", None, [img("Meta/Icons/Spinner", [96, 96], 1)])]})
write("data/Meta/DialogLoadingFB.layout.json", {
    "components": [{"type": "UiRoot", "sortingOrder": 600}, {"type": "DialogLoadingFB"}],
    "children": [node("BackGround", None, [img("Common/Panels/Dim", [1280, 720]), {"type": "TouchBlocker"}],
                      [node("Spinner", None, [img("Meta/Icons/Spinner", [96, 96], 1)])], active=False)]})

# ---------------------------------------------------------------- map pieces

write("data/Meta/BackgroundMission.layout.json", {
    "components": [img("Meta/Map/Section1", [1600, 720], 0), {"type": "BackgroundMission"}],
    "children": [node("MissionItem")]})

write("data/Meta/ItemMission.layout.json", {
    "components": [{"type": "ItemMission"}],
    "children": [
        node("Grid", [0, 78], [{"type": "Grid", "vertical": True, "cellSize": [64, 15]}], active=False),
        node("Button", None, [img("Meta/Map/ButtonLocked", [96, 96], 2),
                              {"type": "Button", "pressScale": 0.92, "onClick": [{"target": "", "handler": "ItemMissionButton"}]}], [
            node("BgBlue", None, [img("Meta/Map/ButtonBlue", [96, 96], 3, raycastTarget=False)], active=False),
            node("BgRed", None, [img("Meta/Map/ButtonRed", [96, 96], 3, raycastTarget=False)], active=False),
            node("BgCurrent", None, [img("Meta/Map/ButtonCurrent", [120, 120], 4, raycastTarget=False)], active=False),
            node("Level", [0, 2], [label("1", 34, 5, CREAM, True)]),
            node("Lock", [30, 30], [img("Meta/Map/Lock", [34, 38], 6, raycastTarget=False)]),
            node("Soon", [0, -30], [label("Soon", 18, 6, CREAM, True)], active=False),
        ]),
        node("Star1", [0, -62], [img("Meta/Map/Stars1", [108, 40], 5, raycastTarget=False)], active=False),
        node("Star2", [0, -62], [img("Meta/Map/Stars2", [108, 40], 5, raycastTarget=False)], active=False),
        node("Star3", [0, -62], [img("Meta/Map/Stars3", [108, 40], 5, raycastTarget=False)], active=False),
    ]})

write("data/Meta/Avatar.layout.json", {
    "children": [node("Picture", [0, 6], [img("Meta/Map/AvatarMe", [56, 56], 7, raycastTarget=False)]),
                 node("Border", None, [img("Meta/Map/AvatarFrame", [64, 76], 8, raycastTarget=False)])],
    "components": [{"type": "Avatar"}]})


def counter(name, x, icon, icon_size, handler, with_time):
    kids = [node("Frame", None, [img("Meta/Icons/CounterFrame", [260, 72], 20)]),
            node("Icon", [-112, 2], [img(icon, icon_size, 21)]),
            node("Label", [-60 if with_time else -20, 2], [label("0", 30, 22, BROWN, True)])]
    if with_time:
        kids.append(node("Time", [28, 2], [label("", 22, 22, BROWN)]))
    kids.append(button("Plus", [116, 0], "Common/Hud/button_plus", [72, 72], handler, target="UI Root", depth=22,
                       children=[node("Sign", None, [img("Common/Hud/plus", [36, 36], 23, raycastTarget=False)])]))
    return node(name, [x, 300], None, kids)


def hud_button(name, x, y, icon, handler, children=None, active=None):
    b = button(name, [x, y], icon, [88, 88], handler, target="UI Root", depth=20, children=children)
    if active is not None:
        # the same key order as a node of its own: "active" before the components
        b = node(name, b["position"], b["components"], b.get("children"), active=active)
    return b


def badge(size, depth, text, text_size, label_pos=None):
    return node("Count", [30, 30], [img("Meta/Icons/Badge", [size, size], depth, raycastTarget=False)],
                [node("Label", label_pos, [label(text, text_size, depth + 1, CREAM, True)])], active=False)


# The friends' row along the bottom of the map, shown while logged in; the login button
# takes its first place while logged out.
FRIEND_ROW_Y = -300


mission_scene = {"roots": [
    {"name": "UI Root", "components": [{"type": "UiRoot"}, {"type": "MissionControl"}],
     "children": [
         node("Map", None, [{"type": "Panel", "clipSize": [1280, 720]},
                            {"type": "ScrollView", "horizontal": True, "vertical": False,
                             "contentSize": [12800, 720], "content": "Content"}],
              [node("Content")]),
         hud_button("Home", -584, 300, "Meta/Icons/Home", "HomeButton"),
         counter("Heart", -380, "Meta/Icons/Heart", [64, 58], "AddHeartButton", True),
         counter("Diamond", -80, "Common/Panels/Diamond", [60, 60], "ButtonShop", False),
         hud_button("ButtonShop", 284, 300, "Meta/Icons/Shop", "ButtonShop"),
         hud_button("ButtonGift", 384, 300, "Meta/Icons/Gift", "ButtonGift"),
         hud_button("ButtonAchievement", 484, 300, "Meta/Icons/Achievement", "ButtonAchievement",
                    [node("Count", [30, 30], [img("Meta/Icons/Badge", [36, 36], 22, raycastTarget=False)],
                          [node("Label", [0, 1], [label("0", 20, 23, CREAM, True)])], active=False)]),
         hud_button("ButtonSetting", 584, 300, "Meta/Icons/Setting", "SettingButton"),
         hud_button("Login", -584, FRIEND_ROW_Y, "Meta/Icons/Login", "LoginButton",
                    [node("Label", [110, 0], [label("Login", 22, 22, CREAM, True)])]),
         hud_button("ButtonShowMessage", -584, FRIEND_ROW_Y, "Meta/Icons/Messages", "ButtonShowMessage",
                    [badge(40, 21, "", 14)], active=False),
         hud_button("ButtonHelpFriend", -484, FRIEND_ROW_Y, "Meta/Icons/GiveLives", "ButtonHelpFriend", active=False),
         hud_button("ButtonInviteFriend", -384, FRIEND_ROW_Y, "Meta/Icons/Invite", "ButtonInviteFriend", active=False),
         hud_button("ButtonEvent", 184, 300, "Meta/Icons/FriendEvent", "ButtonEvent", [badge(36, 22, "!", 20, [0, 1])]),
     ]},
    {"template": "Meta/DialogLoading"},
    {"template": "Meta/DialogLoadingFB"},
    {"template": "Meta/DialogSetting"},
    {"template": "Meta/DialogHelp"},
    {"template": "Meta/DialogInfo"},
    {"template": "Meta/DialogShare"},
    {"template": "Meta/DialogRefill"},
    {"template": "Meta/DialogMission"},
    {"template": "Meta/DialogShop"},
    {"template": "Meta/DialogAchievement"},
    {"template": "Meta/DialogDailyGift"},
    {"template": "Meta/DialogSpecialGift"},
    {"template": "Meta/DialogEventFriend"},
    {"template": "Meta/DialogLogin"},
    {"template": "Common/LoadingScene"},
]}
write("data/Scenes/Mission.layout.json", mission_scene)

menu_scene = {"roots": [
    {"name": "UI Root", "components": [{"type": "UiRoot"}, {"type": "MenuControll"}],
     "children": [
         node("Background", None, [img("Scenes/Menu/Background", [1280, 720])]),
         node("Pig", [250, -250], None, [node("lon", None, [img("Meta/Icons/Pig", [140, 110], 2)])]),
         node("Logo", [0, 150], [img("Common/Panels/Logo", [560, 216], 1)], [
             node("Xoay", [250, 70], [img("Meta/Icons/Xoay", [90, 90], 3)], active=False),
             node("Title", [0, 14], [label("Tillmart", 42, 2, BROWN, True)]),
         ]),
         text_button("Play", [0, -90], "Common/Panels/ButtonGreen", [280, 100], "PlayButton", "Play",
                     target="UI Root", text_size=32),
         node("TouchStart", [0, -170], [label("", 26, 2, BROWN, True)]),
         text_button("Moregame", [-470, -300], "Common/Panels/ButtonGreen", [240, 80], "Btn_Moregame_Click",
                     "More games", target="UI Root", text_size=22),
         text_button("Feedback", [470, -300], "Common/Panels/ButtonGreen", [240, 80], "Btn_Feedback_Click",
                     "Feedback", target="UI Root", text_size=22),
         hud_button("Login", 584, 300, "Meta/Icons/Login", "LoginButton",
                    [node("Label", [0, -54], [label("Login", 20, 22, BROWN, True)])]),
     ]},
    {"template": "Common/LoadingScene"},
]}
write("data/Scenes/Menu.layout.json", menu_scene)



def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=str(Path(__file__).resolve().parents[2]))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    root = Path(args.root)
    if not args.check:
        for path, text in FILES.items():
            (root / path).write_text(text, encoding="utf-8")
        return 0
    ok = True
    for path, text in FILES.items():
        target = root / path
        if not target.exists() or target.read_text(encoding="utf-8") != text:
            print(f"{path} differs from what tools/metalayouts/make_layouts.py writes", file=sys.stderr)
            ok = False
    written = {Path(p).name for p in FILES}
    for layout in sorted((root / "data/Meta").glob("*.layout.json")):
        if layout.name not in written and layout.name.removesuffix(".layout.json") not in HAND_KEPT:
            print(f"data/Meta/{layout.name} is neither written by make_layouts.py nor in its HAND_KEPT list",
                  file=sys.stderr)
            ok = False
    for name in HAND_KEPT:
        if f"{name}.layout.json" in written:
            print(f"{name} is both written and kept by hand", file=sys.stderr)
            ok = False
    if ok:
        print(f"{len(FILES)} layout files are current; {len(HAND_KEPT)} kept by hand")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
