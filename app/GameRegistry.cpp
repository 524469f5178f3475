#include "app/GameRegistry.h"

#include "app/StartScenes.h"

void GameRegistry::RegisterGame()
{
    StartScenes::Register();
}
