/*
 * The one program-wide instance of the logged-in user record.
 */
#include "currentuser.h"

TCurrentUser CurrentUser;
