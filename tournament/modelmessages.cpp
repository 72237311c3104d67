#include "tournament/modelmessages.h"

// The platform's message boxes take over here once they exist; until then the model's
// refusals are silent and shown only by their return values.
void modelMessage(int, std::string_view) {}
