#include "factory/DiamondController.h"

#include "engine/Object.h"
#include "factory/ButtonPayController.h"
#include "factory/MachineController.h"
#include "presentation/AudioControl.h"
#include "presentation/New3FontRead.h"

void DiamondController::Awake()
{
    audioControl = AudioControl::Instance();
    if (engine::Transform* t = transform().Find("Diamond")) Diamond = &t->gameObject();
    if (engine::Transform* t = transform().Find("Label")) label = t->gameObject().GetComponent<New3FontRead>();
    AddHandler("DestroyPre", [this] { DestroyPre(); });
}

void DiamondController::Start()
{
    if (label) label->New3Read("ButtonBG2", 1, BitmapFont::Alignment::Left, "-1", 0, 0);
    AudioControl::DPlaySound("Kim cuong roi xuong");
}

void DiamondController::DestroyPre()
{
    Settle();
    engine::Object::Destroy(&gameObject());
}

// A paid diamond always buys its product, even when the effect is cut short by leaving
// the factory; only a payment raises the pay button's flag.
void DiamondController::Settle()
{
    if (settled_) return;
    settled_ = true;
    if (!paidMachineId) return;
    ButtonPayController::paidMachineId = paidMachineId;
    ButtonPayController::isEfect = true;
    if (engine::Object* o = engine::Object::FindById(paidMachineId))
        if (auto* m = o->GetComponent<MachineController>(); m && !m->IDProductQueue.empty())
            m->timeCount = m->IDProductQueue.front().productionTime;
}

void DiamondController::OnDestroy()
{
    if (!settled_ && paidMachineId) {
        Settle();
        // Nobody may be left to consume the flag.
        ButtonPayController::isEfect = false;
        ButtonPayController::isClick = false;
    }
}
