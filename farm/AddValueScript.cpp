/*
 * Shows a short text, either beside an icon or alone, on an object that the "Destroy" message of
 * its animation removes. Awake looks up the parts that were not handed over. Either setValue then
 * fills one of the two labels, and ShowPart hides the other, so the two never show together. Start
 * may afterwards replace the picture, going by the object's name.
 */
#include "farm/AddValueScript.h"

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "farm/PlantControlScript.h"

void AddValueScript::Awake()
{
    AddHandler("Destroy", [this] { Destroy(); });
    if (!animator) animator = GetComponent<engine::Animator>();
    // The template's parts, by name, when nobody handed them over.
    if (labels.empty())
        for (const char* path : {"Main/Label1", "Main/Label2"})
            if (engine::Transform* t = transform().Find(path)) labels.push_back(t->gameObject().GetComponent<engine::Label>());
    if (!texture)
        if (engine::Transform* t = transform().Find("Main/Icon")) texture = t->gameObject().GetComponent<engine::Image>();
}

void AddValueScript::ShowPart(bool withIcon)
{
    if (labels.size() > 0 && labels[0]) labels[0]->gameObject().SetActive(withIcon);
    if (texture) texture->gameObject().SetActive(withIcon);
    if (labels.size() > 1 && labels[1]) labels[1]->gameObject().SetActive(!withIcon);
}

void AddValueScript::setValue(const std::string& text, bool isShowImg)
{
    const std::size_t slot = isShowImg ? 0 : 1;
    if (labels.size() > slot && labels[slot]) labels[slot]->SetText(text);
    ShowPart(isShowImg);
}

void AddValueScript::setValue(const std::string& text, const std::string& link)
{
    if (!labels.empty() && labels[0]) labels[0]->SetText(text);
    ShowPart(true);
    // An empty link keeps the picture the icon already has.
    if (texture && !link.empty()) texture->SetSprite(link);
}

// The object's name doubles as the material key for MaterialPicture, so whoever creates the object
// must name it before Start. The names tested first keep the picture they were given.
void AddValueScript::Start()
{
    const std::string& name = gameObject().name();
    if (name == "textShow" || name == "vang" || name == "star" || name == "coin") return;
    if (name == "gold" || name == "bonus" || !texture) return;
    texture->SetSprite(PlantControlScript::MaterialPicture(name));
    texture->size = {60, 60};
}

void AddValueScript::Update()
{
    // An animator at speed 0 is being held back: it is released after one second of game time. The
    // clock is then cleared, so another hold would again last a full second.
    if (!animator || animator->speed() != 0) return;
    laterTime += engine::Time::deltaTime();
    if (laterTime >= 1) {
        laterTime = 0;
        animator->SetSpeed(1);
    }
}

void AddValueScript::setSub()
{
    if (animator) animator->PlayIfHas("SubValue");
}

void AddValueScript::Destroy() { engine::Object::Destroy(&gameObject()); }
