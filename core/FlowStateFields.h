#pragma once
// Exposes the scene flow to the state registry (dump, script expect and set):
//   warnings.queue[.i[.text|type]], warnings.countAtView, warnings.timeViewCount,
//   warnings.timeView, warnings.current (the text on display)
//   loading.present, loading.show, loading.scene, loading.time_delay, loading.inGame
//   (the overlay of the current scene)
void RegisterFlowStateFields();
