/*
 * Spawns factory prefabs on the running floor, fills in the fields their components read, and
 * checks the bitmap-font text that comes out. Make places a prefab, Text finds a child label and
 * confirms which font component draws it, and ExpectDrawn compares text, layer and order before
 * walking the glyph sprites. Field values have to be set before the frames run, because the labels
 * are read after them. With the environment variable set, the same test also starts the
 * application headless and saves a picture at the end.
 */
#include <cstdlib>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "factory/CoinsFallController.h"
#include "factory/CountController.h"
#include "factory/FullQueuController.h"
#include "factory/MaterialFrameController.h"
#include "factory/ViewInforMachineControler.h"
#include "presentation/Label.h"
#include "presentation/New1FontRead.h"
#include "presentation/New2FontRead.h"
#include "presentation/New3FontRead.h"
#include "tests/factory/FactoryFloorFixture.h"

using engine::Object;
using F = FactoryScenesController;

namespace {

class FactoryTextTest : public FactoryFloorFixture {
protected:
    static Object* Make(const std::string& path, engine::Vec3 at)
    {
        Object* o = engine::Templates::Instantiate(path);
        EXPECT_NE(o, nullptr) << path;
        if (o) o->transform.localPosition = at;
        return o;
    }
    // The bitmap label at path under o, drawn with font F.
    template <class F>
    static ::Label* Text(Object* o, const std::string& path)
    {
        // Inside this helper F is the template parameter, a font component, and hides the file's
        // alias F. A null object is treated like a missing child: a recorded failure and a null
        // result, which ExpectDrawn then stops on.
        engine::Transform* t = o ? o->transform.Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        if (!t) return nullptr;
        EXPECT_NE(t->gameObject().GetComponent<F>(), nullptr) << path << " is drawn with its bitmap font";
        return t->gameObject().GetComponent<::Label>();
    }
    // Every glyph of a label is a sprite on the layer asked for.
    static void ExpectDrawn(::Label* label, const std::string& text, const std::string& layer, int order)
    {
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, text);
        EXPECT_EQ(label->sortingLayer, layer) << text;
        EXPECT_EQ(label->sortingOrderInLayer, order) << text;
        Object* drawn = label->bitmapFont ? label->bitmapFont->fontObject() : nullptr;
        ASSERT_NE(drawn, nullptr) << text;
        // Without this check a label that built no glyphs would pass, since the loop below would
        // have nothing to look at.
        EXPECT_GT(drawn->transform.childCount(), 0u) << text;
        for (engine::Transform* glyph : drawn->transform.children()) {
            auto* s = glyph->gameObject().GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(s, nullptr) << text;
            EXPECT_EQ(s->sortingLayerName, layer) << text;
        }
    }
};

} // namespace

// Prices, amounts, notes, the card and the recipe frame are bitmap-font texts on the
// layers of the items they belong to. TILLMART_FACTORY_TEXT_SHOT=file.png saves a picture.
TEST_F(FactoryTextTest, WorldTextsAreDrawnWithTheirBitmapFonts)
{
    const char* shot = std::getenv("TILLMART_FACTORY_TEXT_SHOT");
    // The application is started ahead of Enter, and only when a picture is wanted; the text
    // checks themselves run without it.
    if (shot) {
        engine::ApplicationConfig config;
        config.headless = true;
        ASSERT_TRUE(engine::Application::Get().Init(config));
    }
    Enter(5);
    F::SetLaguage();
    // Stock sits at the material id minus one: index 0 is material 1 with 1 unit, index 2 is
    // material 3 with 9.
    CommonObjectScript::arrayMaterials[0] = 1;
    CommonObjectScript::arrayMaterials[2] = 9;

    Object* tag = Make("Factory/Button/Prefabs/Count", {-4, 2.5f, -6});
    tag->GetComponent<CountController>()->costMachine = 1500;
    Object* coins = Make("Factory/Machine/Coins", {-4, 0, -6});
    coins->GetComponent<CoinsFallController>()->value = 600;
    Object* diamond = Make("Factory/Queue/Diamond", {-1, 0, -6});
    Object* note = Make("Factory/Queue/FullQueue", {2.5f, 1.8f, -6});
    note->GetComponent<FullQueuController>()->SetText(F::Text("FULLQUEU"));
    Object* card = Make("Factory/Machine/MachineInfor", {-3, -2, -6});
    card->GetComponent<ViewInforMachineControler>()->iDMachine = 0;
    card->GetComponent<ViewInforMachineControler>()->levelMachine = 2;
    Object* frame = Make("Factory/Material/Material02", {3.5f, -2.5f, -6});
    auto* recipe = frame->GetComponent<MaterialFrameController>();
    // After the first number come pairs of material id and amount. Material 1 needs 2 and has 1,
    // so it is short; material 3 needs 4 and has 9, so it is covered.
    recipe->listIDMaterialTemp = {2, 1, 2, 3, 4};
    recipe->nameProduct = F::Text("Bread");
    Frames(3);

    ExpectDrawn(Text<New3FontRead>(tag, "Label"), "1,500", "ButtonBG2", 3);
    ExpectDrawn(Text<New3FontRead>(coins, "Label"), "-600", "ButtonBG2", 1);
    // The test sets no value on the diamond, so -1 is what the prefab shows by itself.
    ExpectDrawn(Text<New3FontRead>(diamond, "Label"), "-1", "ButtonBG2", 1);
    ExpectDrawn(Text<New1FontRead>(note, "Label"), F::Text("FULLQUEU"), "12", 1);
    // The card counts machines from 0 and MachineInfo from 1, so iDMachine 0 is compared with
    // entry 1.
    ExpectDrawn(Text<New1FontRead>(card, "Name"), F::MachineInfo(1)->machineNameEng, "12", 1);
    ::Label* level = Text<New2FontRead>(card, "Level");
    ExpectDrawn(level, F::Text("Level") + "2", "12", 1);
    EXPECT_EQ(level->color, engine::Color::Rgb255(71, 56, 34));
    ExpectDrawn(Text<New1FontRead>(frame, "Title"), F::Text("Bread"), "ButtonBG2", 1);
    ExpectDrawn(Text<New3FontRead>(frame, "Icon0/Need"), "2/", "ButtonBG2", 1);
    ::Label* shortStock = Text<New3FontRead>(frame, "Icon0/Stock");
    ::Label* enough = Text<New3FontRead>(frame, "Icon1/Stock");
    ExpectDrawn(shortStock, "1", "ButtonBG2", 1);
    ExpectDrawn(enough, "9", "ButtonBG2", 1);
    EXPECT_NE(shortStock->color, enough->color) << "a short stock stands out";

    // A stock that comes in redraws its count plainly.
    CommonObjectScript::arrayMaterials[0] = 5;
    // Stock 5 now covers the need of 2, so the label must drop its warning colour and match the
    // other one.
    Frames(2);
    EXPECT_EQ(shortStock->text, "5");
    EXPECT_EQ(shortStock->color, enough->color);

    if (shot) {
        // The picture is taken after the stock change, so it shows 5 and not the short stock of 1.
        engine::Application::Get().Screenshot(shot);
        engine::World::Get().Clear();
        engine::Application::Get().Shutdown();
    }
}
