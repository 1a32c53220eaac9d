/*
 * Wraps libuuid: a random id unparsed into 36-character lower-case text.
 */
#include "util/uuid.h"

#include <uuid/uuid.h>

namespace corvane {

std::string new_uuid_text() {
  uuid_t id;
  uuid_generate_random(id);
  char text[37];
  uuid_unparse_lower(id, text);
  return text;
}

}  // namespace corvane
