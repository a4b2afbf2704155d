// The framework's simple controls on the common control protocol: the check
// boxes, the command button, the container, the option button and the option
// groups.
#pragma once

#include "class/basedat/jcheckbox.h"
#include "class/basedat/jcommandbutton.h"
#include "class/basedat/jcontainer.h"
#include "class/basedat/joptionbutton.h"
#include "class/basedat/joptiongroups.h"
