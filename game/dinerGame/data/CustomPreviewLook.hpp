#pragma once
// The male look that stands for "a custom character" wherever one is offered
// (the new game's chef choice, the hiring day's waiter choice).
namespace dinerGame::data {

class WorkerData;

void setupCustomPreviewMale(WorkerData& look);

}  // namespace dinerGame::data
