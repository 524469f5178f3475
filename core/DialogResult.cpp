#include "core/DialogResult.h"

#include "core/CommonObjectScript.h"
#include "engine/Log.h"
#include "engine/Object.h"

void DialogResult::ShowResult()
{
    CommonObjectScript::isEndGame = true;
    ++showResultCount;
    engine::Object* o = engine::Object::Find("DialogResult");
    DialogResult* dialog = o ? o->GetComponent<DialogResult>() : nullptr;
    if (dialog)
        dialog->Show();
    else
        engine::Log::Info("mission over (no result dialog in this scene)");
}

void DialogResult::Show()
{
    isShow = true;
}
