#pragma once
// Classes of the game object's fields that come with their own pieces of work.
// Until each is in the build the game object makes none of them and the field
// stays empty; the code that needs one of them checks its macro, which the
// build defines once the class's source is there (CMakeLists.txt).
#ifdef CRISPORA_HAS_TITLE
#include "dinerGame/screens/SlotSelectScreen.hpp"
#include "dinerGame/screens/SplashScreen.hpp"
#endif
