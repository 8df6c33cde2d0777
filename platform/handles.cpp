/*
 * One counter issues every handle, and ResetHandles makes numbering restart at 1.
 */
#include "platform/handles.h"

namespace platform {

static ObjectHandle last_issued = 0;

ObjectHandle IssueHandle() { return ++last_issued; }

void ResetHandles() { last_issued = 0; }

}  // namespace platform
