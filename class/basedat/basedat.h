// The framework's class library: the form base class with its resizer and
// error routing.
#pragma once

#include "class/basedat/control_protocol_classes.h"
#include "class/basedat/error_codes.h"
#include "class/basedat/jcblist.h"
#include "class/basedat/jcombobox_classes.h"
#include "class/basedat/jform.h"
#include "class/basedat/jgrid.h"
#include "class/basedat/jgridimage.h"
#include "class/basedat/jgridmove.h"
#include "class/basedat/jgridsrch.h"
#include "class/basedat/jline.h"
#include "class/basedat/jmvrtree.h"
#include "class/basedat/jshape.h"
#include "class/basedat/jspinner.h"
#include "class/basedat/jtextbox.h"
#include "class/basedat/jtxingrid.h"
#include "class/basedat/placement.h"
#include "class/basedat/resizer.h"
#include "class/basedat/simple_classes.h"
