#pragma once
// The ads folder's components by name for layout files, and its state tables.
void RegisterAds();
void DeclareAdsState();
