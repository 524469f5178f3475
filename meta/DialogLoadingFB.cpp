/*
 * Switches a veil on and off at once, without calling the base dialog's versions, so a callback
 * has run before the call returns. The static pair looks the veil up by name.
 */
#include "meta/DialogLoadingFB.h"

#include "engine/Object.h"

void DialogLoadingFB::ShowDialog(CallBackShowDialog callback)
{
    Show = true;
    gameObject().SetActive(true);
    if (engine::Object* bg = Child("BackGround")) bg->SetActive(true);
    if (callback) callback();
}

void DialogLoadingFB::HideDialog(CallBackHideDialog callback)
{
    Show = false;
    // The veil's own object stays active; only the background goes.
    if (engine::Object* bg = Child("BackGround")) bg->SetActive(false);
    if (callback) callback();
}

namespace {
DialogLoadingFB* Find()
{
    engine::Object* o = engine::Object::Find("DialogLoadingFB");
    return o ? o->GetComponent<DialogLoadingFB>() : nullptr;
}
} // namespace

void DialogLoadingFB::ShowFBLoading()
{
    if (DialogLoadingFB* veil = Find()) veil->ShowDialog();
}

void DialogLoadingFB::HideFBLoading()
{
    if (DialogLoadingFB* veil = Find()) veil->HideDialog();
}
