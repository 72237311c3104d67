/*
 * Shows a model error box, copying the tail into a std::string.
 */
#include "tournament/modelmessages.h"

#include <string>

#include "platform/messages.h"

void modelMessage(int text, std::string_view tail) {
    messageBoxWith(text, std::string(tail), 0, MessageIcon::error);
}
