/*
 * Gives a worker look one fixed male face and hairstyle.
 */
#include "dinerGame/data/CustomPreviewLook.hpp"

#include "dinerGame/data/WorkerData.hpp"

namespace dinerGame::data {

void setupCustomPreviewMale(WorkerData& look) {
  // The defaults go in first: they cover what is not named below, and the preview's own values
  // must come after them.
  look.setupDefaults();
  look.setGender(WorkerData::GENDER_MALE);
  look.skinTone = 0xCE9255;
  look.hairColor = 0x57422D;
  look.hair = "hair_messyfront2";
  look.facialhair = "goatee2";
  look.accd = "glasses05";
  look.eyeStyle = 2;
  look.eyeDefaultExpression = 1;
  look.mouthDefaultExpression = 12;
  look.eyeHeight = 2;
  look.eyeSpacing = 0;
  look.mouthHeight = -2;
  look.headHeight = -3;
  look.headForward = 6;
}

}  // namespace dinerGame::data
