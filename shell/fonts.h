// The list font of the settings as the canvas takes it, and back (the font choice).
#pragma once

#include "platform/canvas.h"
#include "tournament/settings.h"

Font fontOfDescription(const FontDescription& description);
FontDescription descriptionOfFont(const Font& font);
