// The framework's simple visual and non-visual classes: label, image,
// separator, composite control, non-visual object, timer, command group,
// graphical check box and the mouse-over frame.
#pragma once

#include "class/basedat/jcheckboxgraphical.h"
#include "class/basedat/jcommandgroup.h"
#include "class/basedat/jcontrol.h"
#include "class/basedat/jcustom.h"
#include "class/basedat/jimage.h"
#include "class/basedat/jlabel.h"
#include "class/basedat/jseparator.h"
#include "class/basedat/jtimer.h"
#include "class/basedat/mouseoverfx.h"
