#!/usr/bin/env python3
"""Writes the flat vector art of the dialogs between missions (briefing, booster shop,
achievements, gifts) into data/. Run from the repository root; the output is committed."""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data")
INK = "#5C3A1E"


def write(path, w, h, body, defs=""):
    full = os.path.join(OUT, path + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        if defs:
            f.write(f"<defs>{defs}</defs>")
        f.write(body + "\n</svg>\n")


def grad(id_, top, bottom):
    return (f'<linearGradient id="{id_}" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="0%" stop-color="{top}"/><stop offset="100%" stop-color="{bottom}"/></linearGradient>')


def disc(top, bottom, glyph):
    """A round badge with a soft shine and a glyph: the look of every item icon."""
    return (grad("g", top, bottom),
            f'<circle cx="48" cy="50" r="42" fill="#3d2614" fill-opacity="0.25"/>'
            f'<circle cx="48" cy="47" r="42" fill="url(#g)" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M22 34 A30 30 0 0 1 48 17" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="6" fill="none" stroke-linecap="round"/>'
            + glyph)


def icon(path, top, bottom, glyph):
    defs, body = disc(top, bottom, glyph)
    write(path, 96, 96, body, defs)


S = f'stroke="{INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'
coin = f'<circle cx="48" cy="50" r="18" fill="#F5C542" {S}/><path d="M48 40 V60 M42 45 H52 Q56 45 56 49 Q56 52 52 52 H44 Q40 52 40 56 Q40 59 44 59 H54" fill="none" stroke="{INK}" stroke-width="3"/>'
clock = f'<circle cx="48" cy="50" r="22" fill="#FFF8E4" {S}/><path d="M48 36 V50 L58 56" fill="none" {S}/>'
plus2 = f'<rect x="18" y="34" width="32" height="30" rx="8" fill="#F5C542" {S}/><rect x="46" y="30" width="32" height="30" rx="8" fill="#F5C542" {S}/><path d="M62 37 V53 M54 45 H70" {S}/>'
tag = f'<path d="M24 40 L44 24 H70 V50 L50 70 Z" fill="#E4573D" {S}/><circle cx="60" cy="34" r="5" fill="#FFF8E4" {S}/><path d="M36 52 L52 36" stroke="#FFF8E4" stroke-width="4" stroke-linecap="round"/>'
people = f'<circle cx="36" cy="38" r="9" fill="#F3C89B" {S}/><path d="M20 66 Q36 46 52 66 Z" fill="#4A90C2" {S}/><circle cx="60" cy="36" r="10" fill="#F3C89B" {S}/><path d="M42 68 Q60 44 78 68 Z" fill="#E4573D" {S}/>'
meter = f'<path d="M22 60 A26 26 0 0 1 74 60" fill="none" stroke="#FFF8E4" stroke-width="10"/><path d="M22 60 A26 26 0 0 1 60 36" fill="none" stroke="#6DAA3C" stroke-width="10"/><path d="M48 60 L62 40" {S}/><circle cx="48" cy="60" r="5" fill="{INK}"/>'

POWERUPS = [
    ("#FFE38A", "#F0A93B", coin),
    ("#BFE3FF", "#5FA8E0", clock),
    ("#FFE38A", "#E88A2E", plus2),
    ("#FFD0C2", "#E4573D", tag),
    ("#D8F0C0", "#7CBF4E", people),
    ("#FBE3FF", "#B477D0", meter),
]
for i, (a, b, g) in enumerate(POWERUPS, 1):
    icon(f"Meta/PowerUp/PowerUp{i}", a, b, g)

seed = f'<path d="M48 26 Q66 40 48 72 Q30 40 48 26 Z" fill="#8CCB52" {S}/><path d="M48 34 V66" stroke="{INK}" stroke-width="3"/>'
chick = f'<circle cx="48" cy="52" r="18" fill="#FFE066" {S}/><path d="M62 50 L72 54 L62 58 Z" fill="#F0A93B" {S}/><circle cx="52" cy="46" r="3" fill="{INK}"/><path d="M40 30 Q46 22 50 32" fill="none" {S}/>'
gear = f'<circle cx="48" cy="50" r="16" fill="#B9C3CC" {S}/><circle cx="48" cy="50" r="6" fill="#FFF8E4" {S}/>' + "".join(
    f'<rect x="44" y="26" width="8" height="10" fill="#B9C3CC" {S} transform="rotate({r} 48 50)"/>' for r in range(0, 360, 60))
hand = f'<path d="M34 70 V44 Q34 38 40 38 V30 Q40 26 44 26 Q48 26 48 30 V38 H52 V32 Q52 28 56 28 Q60 28 60 32 V42 H62 Q66 42 66 46 V62 Q66 70 58 72 H40 Q34 72 34 70 Z" fill="#F3C89B" {S}/>'
radio = f'<rect x="22" y="38" width="52" height="32" rx="8" fill="#E4573D" {S}/><circle cx="38" cy="54" r="8" fill="#FFF8E4" {S}/><rect x="52" y="46" width="14" height="4" fill="{INK}"/><rect x="52" y="56" width="14" height="4" fill="{INK}"/><path d="M30 38 L62 24" {S}/>'
pig = f'<ellipse cx="48" cy="54" rx="24" ry="18" fill="#F7A8B8" {S}/><ellipse cx="66" cy="54" rx="6" ry="5" fill="#F08AA0" {S}/><rect x="42" y="32" width="12" height="5" rx="2" fill="{INK}"/><circle cx="56" cy="48" r="3" fill="{INK}"/>'
percent = f'<circle cx="36" cy="38" r="7" fill="#FFF8E4" {S}/><circle cx="60" cy="62" r="7" fill="#FFF8E4" {S}/><path d="M62 32 L34 68" {S}/>'
basket = f'<path d="M24 46 H72 L66 70 H30 Z" fill="#D9A05B" {S}/><path d="M34 46 Q48 20 62 46" fill="none" {S}/><path d="M36 54 V64 M48 54 V64 M60 54 V64" stroke="{INK}" stroke-width="3"/>'
book = f'<path d="M22 32 Q36 26 48 34 Q60 26 74 32 V68 Q60 62 48 70 Q36 62 22 68 Z" fill="#FFF8E4" {S}/><path d="M48 34 V70" {S}/>'
star = f'<path d="M48 22 L55 40 L74 41 L59 53 L64 72 L48 61 L32 72 L37 53 L22 41 L41 40 Z" fill="#FFE066" {S}/>'
cross = f'<rect x="40" y="26" width="16" height="46" rx="4" fill="#FFFFFF" {S}/><rect x="25" y="41" width="46" height="16" rx="4" fill="#FFFFFF" {S}/><rect x="42" y="43" width="12" height="12" fill="#E4573D"/>'
wrench = f'<path d="M30 70 L56 44 Q50 30 62 24 L66 34 L74 30 Q76 44 62 50 L36 76 Z" fill="#B9C3CC" {S}/>'
heart = f'<path d="M48 72 Q20 52 24 38 Q28 26 40 28 Q46 30 48 36 Q50 30 56 28 Q68 26 72 38 Q76 52 48 72 Z" fill="#E4573D" {S}/>'
mega = f'<path d="M26 44 H40 L66 30 V70 L40 56 H26 Z" fill="#F0A93B" {S}/><path d="M34 56 L38 70 H46 L44 58" fill="#F0A93B" {S}/>'
chart = f'<rect x="26" y="52" width="10" height="18" fill="#6DAA3C" {S}/><rect x="43" y="40" width="10" height="30" fill="#4A90C2" {S}/><rect x="60" y="28" width="10" height="42" fill="#E4573D" {S}/>'
label15 = f'<path d="M26 34 H64 L74 50 L64 66 H26 Z" fill="#8CCB52" {S}/><circle cx="34" cy="50" r="4" fill="#FFF8E4" {S}/><path d="M46 42 L56 58 M46 44 h0 M56 56 h0" {S}/>'
sun = f'<circle cx="44" cy="46" r="12" fill="#FFE066" {S}/><path d="M40 74 Q30 74 30 66 Q30 58 40 58 Q42 50 52 50 Q64 50 64 60 Q72 60 72 67 Q72 74 64 74 Z" fill="#FFFFFF" {S}/>'

BOOSTERS = [
    ("#E5F6C8", "#8CCB52", seed), ("#FFF4B0", "#F0C23B", chick), ("#E2E8EE", "#8C9AA6", gear),
    ("#FFE3C8", "#E8A25B", hand), ("#FFD6CC", "#E77A5E", radio), ("#FFE0E8", "#F08AA0", pig),
    ("#D8F0C0", "#6DAA3C", tag), ("#FBEBC8", "#D9A05B", basket), ("#E8E0FF", "#9B87D6", book),
    ("#FFF4B0", "#F5A623", star), ("#FFE0DC", "#E4573D", cross), ("#E2E8EE", "#7F8E9B", wrench),
    ("#FFE0E8", "#E77A8A", heart), ("#FFEBC8", "#F0A93B", mega), ("#DCEEFF", "#4A90C2", chart),
    ("#E5F6C8", "#6DAA3C", percent), ("#DCEEFF", "#7FB6E0", sun),
]
for i, (a, b, g) in enumerate(BOOSTERS, 1):
    icon(f"Mission/item shop/item{i:02d}", a, b, g)

write("Mission/item shop/tick", 64, 64,
      f'<circle cx="32" cy="32" r="28" fill="#6DAA3C" stroke="{INK}" stroke-width="4"/>'
      f'<path d="M18 33 L28 43 L46 22" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>')
write("Mission/item shop/khung-chon", 112, 112,
      '<rect x="4" y="4" width="104" height="104" rx="22" fill="none" stroke="#FFD23F" stroke-width="8"/>'
      '<rect x="10" y="10" width="92" height="92" rx="17" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="3"/>')

# Boards and rows.
write("Meta/Panel", 400, 560, f'<rect x="6" y="10" width="388" height="544" rx="34" fill="#3d2614" fill-opacity="0.25"/>'
      f'<rect x="6" y="6" width="388" height="540" rx="34" fill="#A86B3C" stroke="{INK}" stroke-width="6"/>'
      '<rect x="22" y="22" width="356" height="508" rx="24" fill="url(#p)" stroke="#D9B57E" stroke-width="4"/>',
      grad("p", "#FFF8E4", "#F3DDB0"))
write("Meta/Slot", 120, 120, '<rect x="4" y="4" width="112" height="112" rx="22" fill="#E8CC98" stroke="#C9A56A" stroke-width="4"/>'
      '<rect x="12" y="12" width="96" height="40" rx="14" fill="#FFFFFF" fill-opacity="0.25"/>')
write("Meta/Row", 700, 110, '<rect x="4" y="4" width="692" height="102" rx="20" fill="#FFF3D6" stroke="#C9A56A" stroke-width="4"/>'
      '<rect x="16" y="12" width="668" height="20" rx="10" fill="#FFFFFF" fill-opacity="0.4"/>')
write("Meta/Trophy", 96, 96, f'<path d="M30 18 H66 V42 Q66 62 48 64 Q30 62 30 42 Z" fill="#FFD23F" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
      f'<path d="M30 26 H18 Q18 44 32 46 M66 26 H78 Q78 44 64 46" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
      f'<rect x="42" y="64" width="12" height="10" fill="#F0A93B" stroke="{INK}" stroke-width="4"/><rect x="30" y="74" width="36" height="12" rx="4" fill="#A86B3C" stroke="{INK}" stroke-width="4"/>'
      '<path d="M38 26 V42" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="5" stroke-linecap="round"/>')
write("Meta/GiftBox", 96, 96, f'<rect x="16" y="40" width="64" height="44" rx="6" fill="#E4573D" stroke="{INK}" stroke-width="5"/>'
      f'<rect x="12" y="28" width="72" height="16" rx="5" fill="#F0775E" stroke="{INK}" stroke-width="5"/>'
      f'<rect x="42" y="28" width="12" height="56" fill="#FFD23F" stroke="{INK}" stroke-width="4"/>'
      f'<path d="M48 28 Q30 8 24 22 Q22 30 48 28 Q66 8 72 22 Q74 30 48 28 Z" fill="#FFD23F" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
write("Meta/GiftDay", 150, 186, '<rect x="4" y="8" width="142" height="174" rx="22" fill="#3d2614" fill-opacity="0.2"/>'
      '<rect x="4" y="4" width="142" height="174" rx="22" fill="#FFF3D6" stroke="#C9A56A" stroke-width="4"/>'
      '<rect x="4" y="4" width="142" height="40" rx="20" fill="#E8A25B"/><rect x="4" y="26" width="142" height="18" fill="#E8A25B"/>')
write("Meta/Glow", 160, 196, '<rect x="4" y="4" width="152" height="188" rx="28" fill="none" stroke="#FFD23F" stroke-width="8" stroke-opacity="0.85"/>')
write("Meta/Lock", 64, 64, f'<path d="M20 28 V20 Q20 8 32 8 Q44 8 44 20 V28" fill="none" stroke="{INK}" stroke-width="6"/>'
      f'<rect x="12" y="28" width="40" height="30" rx="6" fill="#B9C3CC" stroke="{INK}" stroke-width="5"/><circle cx="32" cy="42" r="5" fill="{INK}"/>')
write("Meta/Close", 80, 80, f'<circle cx="40" cy="42" r="34" fill="#3d2614" fill-opacity="0.25"/><circle cx="40" cy="38" r="34" fill="#E4573D" stroke="{INK}" stroke-width="5"/>'
      '<path d="M27 25 L53 51 M53 25 L27 51" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>')
write("Meta/Avatar", 80, 80, f'<rect x="4" y="4" width="72" height="72" rx="14" fill="#BFE3FF" stroke="{INK}" stroke-width="4"/>'
      f'<circle cx="40" cy="32" r="13" fill="#F3C89B" stroke="{INK}" stroke-width="4"/><path d="M16 72 Q40 40 64 72 Z" fill="#4A90C2" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
write("Meta/StarEmpty", 96, 96, f'<path d="M48 8 L59 34 L87 36 L65 54 L72 82 L48 67 L24 82 L31 54 L9 36 L37 34 Z" fill="#D9C7A6" stroke="#A88B62" stroke-width="5" stroke-linejoin="round"/>')
write("Meta/ButtonShop", 150, 72, f'<rect x="4" y="8" width="142" height="60" rx="28" fill="#8A4A1E"/><rect x="4" y="4" width="142" height="58" rx="28" fill="url(#o)" stroke="{INK}" stroke-width="4"/>'
      '<rect x="22" y="12" width="106" height="14" rx="7" fill="#FFFFFF" fill-opacity="0.35"/>', grad("o", "#F7B55A", "#E8892E"))
write("Meta/Calendar", 96, 96, f'<rect x="12" y="20" width="72" height="64" rx="10" fill="#FFF8E4" stroke="{INK}" stroke-width="5"/>'
      f'<rect x="12" y="20" width="72" height="20" rx="8" fill="#E4573D" stroke="{INK}" stroke-width="5"/><path d="M30 12 V28 M66 12 V28" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
      '<rect x="26" y="50" width="12" height="10" fill="#E8A25B"/><rect x="44" y="50" width="12" height="10" fill="#E8A25B"/><rect x="62" y="50" width="12" height="10" fill="#6DAA3C"/><rect x="26" y="66" width="12" height="10" fill="#E8A25B"/>')
write("Meta/Badge", 48, 48, '<circle cx="24" cy="24" r="20" fill="#E4573D" stroke="#FFFFFF" stroke-width="4"/>')
write("Meta/Popup", 560, 120, f'<rect x="4" y="8" width="552" height="108" rx="30" fill="#3d2614" fill-opacity="0.25"/><rect x="4" y="4" width="552" height="106" rx="30" fill="#FFF3D6" stroke="{INK}" stroke-width="5"/>'
      '<rect x="20" y="14" width="520" height="22" rx="11" fill="#FFFFFF" fill-opacity="0.5"/>')

# The weekend event pictures: one scene, no words (the texts are labels).
for lang in ("eng", "vie"):
    write(f"Mission/SpecialGiftWeeken/event-{lang}", 560, 380,
          '<rect x="4" y="4" width="552" height="372" rx="30" fill="url(#s)" stroke="#5C3A1E" stroke-width="6"/>'
          '<path d="M4 290 Q140 250 280 285 Q420 320 556 275 V346 Q556 376 526 376 H34 Q4 376 4 346 Z" fill="#8CCB52"/>'
          '<circle cx="470" cy="80" r="40" fill="#FFE066" stroke="#F0A93B" stroke-width="6"/>'
          f'<g transform="translate(200 150)"><rect x="16" y="60" width="128" height="90" rx="10" fill="#E4573D" stroke="{INK}" stroke-width="6"/>'
          f'<rect x="6" y="34" width="148" height="32" rx="8" fill="#F0775E" stroke="{INK}" stroke-width="6"/>'
          f'<rect x="68" y="34" width="24" height="116" fill="#FFD23F" stroke="{INK}" stroke-width="5"/>'
          f'<path d="M80 34 Q40 -6 28 22 Q24 38 80 34 Q120 -6 132 22 Q136 38 80 34 Z" fill="#FFD23F" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/></g>'
          + ("" if lang == "eng" else '<path d="M60 70 l8 16 l18 2 l-13 12 l4 18 l-17 -9 l-17 9 l4 -18 l-13 -12 l18 -2 z" fill="#E4573D" stroke="#FFD23F" stroke-width="3"/>'),
          grad("s", "#BFE3FF", "#FFF3D6"))
