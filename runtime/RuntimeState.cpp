/*
 * Defines the one UpdateState object, which starts with no update and empty texts.
 */
#include "runtime/RuntimeState.h"

UpdateStateRecord UpdateState;
