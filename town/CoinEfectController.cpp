/*
 * Shows the price of a purchase as "-cost" and holds back the mark's coin for a set delay. Creat
 * instantiates the template, places it and stores cost and delay; Awake finds the label and coin
 * by path, and Update hides the coin until the delay has run out. The object destroys itself when
 * the "DestroyEfect" handler is called.
 */
#include "town/CoinEfectController.h"

#include "engine/Animator.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Time.h"

CoinEfectController::CoinEfectController()
{
    AddHandler("DestroyEfect", [this] { engine::Object::Destroy(&gameObject()); });
}

CoinEfectController* CoinEfectController::Creat(engine::Object* parent, int cost, engine::Vec3 position, float delay,
                                                const std::string& path)
{
    engine::Object* o = engine::Templates::Instantiate(path, parent);
    auto* effect = o ? o->GetComponent<CoinEfectController>() : nullptr;
    if (!effect) return nullptr;
    o->transform.localPosition = position;
    effect->costProduct = cost;
    effect->timeDelay = delay;
    // label is filled by Awake; if it is still null here, Start writes the same text later.
    if (effect->label) effect->label->SetText("-" + std::to_string(cost));
    return effect;
}

void CoinEfectController::Awake()
{
    if (engine::Transform* t = gameObject().transform.Find("Body/Label")) label = t->gameObject().GetComponent<engine::Label>();
    if (engine::Transform* t = gameObject().transform.Find("Body/Coin")) coin = &t->gameObject();
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play("Invisible");
}

void CoinEfectController::Start()
{
    if (label) label->SetText("-" + std::to_string(costProduct));
    countTimeDelay = 0;
}

void CoinEfectController::Update()
{
    // With a delay of 1 the coin stays hidden until the summed frame times reach one second; with
    // 0 it shows on the first update.
    if (countTimeDelay < timeDelay) {
        countTimeDelay += engine::Time::deltaTime();
        if (coin) coin->SetActive(false);
        return;
    }
    if (coin) coin->SetActive(true);
}
