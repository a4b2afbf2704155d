// The wait object: one wait form, held by the public variable owarte, that
// stays up with its description (and optional progress bar) during a long
// operation, from warte to wartweg.
//
// warte is silent in service mode. A second warte of the same kind only
// changes the description; one of the other kind replaces the form. Callers
// call wartweg on every way out, failures included.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// Shows the wait form with tctitle as its description: the progress kind
// jfrmwarteterm when tltermometer is true, else jfrmwarteTop when
// tltoplevel is true, else jfrmwarte. A form that is up and of the same kind
// (progress or not) is reused; tltoplevel is then not looked at.
void warte(const rt::Value& tctitle = {}, const rt::Value& tltoplevel = {},
           const rt::Value& tltermometer = {});

// Passes a percentage and a text to the wait form's update; nothing when no
// wait form is up.
void WartUpdate(const rt::Value& tperzent = {}, const rt::Value& tcbeschreib = {});

// Closes the wait form and releases owarte; harmless when none is up.
void wartweg();

}  // namespace proclib
