/*
 * Keeps the text size at exactly 0 or 1, whichever way it is set.
 */
#include "core/TextSize.h"

#include "core/Lifecycle.h"
#include "engine/PlayerPrefs.h"
#include "engine/StateTable.h"

void TextSize::Load() { textSize = engine::PlayerPrefs::GetInt(key, 0) == 1 ? 1 : 0; }

void TextSize::Set(int size)
{
    textSize = size == 1 ? 1 : 0;
    engine::PlayerPrefs::SetInt(key, textSize);
}

// Multiplying first matters, as 4 / 3 alone is 1: base 20 gives 80 / 3 = 26.
int TextSize::BodyFontSize(int base) { return textSize == 1 ? base * 4 / 3 : base; }

void TextSize::DeclareState()
{
    engine::StateTable t("settings");
    t.Int("textSize", textSize, 0, 1).OnWrite([] { Set(textSize); });
}
