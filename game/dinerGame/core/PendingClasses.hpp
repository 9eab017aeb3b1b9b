#pragma once
// Classes of the game object's fields that come with their own pieces of work.
// Until each is in the build the game object makes none of them and the field
// stays empty; the code that needs one of them checks its macro.
#if __has_include("dinerGame/screens/SplashScreen.hpp")
#include "dinerGame/screens/SlotSelectScreen.hpp"
#include "dinerGame/screens/SplashScreen.hpp"
#define CRISPORA_HAS_TITLE 1
#endif
