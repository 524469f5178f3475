#include "factory/StorageController.h"

#include "core/CommonObjectScript.h"
#include "engine/Animator.h"
#include "presentation/AudioControl.h"

namespace {
template <std::size_t N> void Remember(std::array<int, N>& memory, int index)
{
    for (int& entry : memory) {
        if (entry == index) return;
        if (entry == -1) {
            entry = index;
            return;
        }
    }
}
} // namespace

void StorageController::ResetMemory()
{
    memoryMaterial.fill(-1);
    memoryProduct.fill(-1);
}

void StorageController::checknewMaterial(int index) { Remember(memoryMaterial, index); }
void StorageController::checknewProduct(int index) { Remember(memoryProduct, index); }

void StorageController::Awake()
{
    AddHandler("DeActive", [this] { DeActive(); });
}

void StorageController::Close_Click()
{
    AudioControl::DPlaySound("Click 1");
    auto* animator = GetComponent<engine::Animator>();
    if (animator && animator->HasState("StopShowStorage"))
        animator->Play("StopShowStorage");
    else
        DeActive();
}

void StorageController::DeActive()
{
    gameObject().SetActive(false);
    if (CommonObjectScript* common = CommonObjectScript::Current()) common->isOpenStorage = false;
}
