// Every object of the toolkit that is alive, in the order they were made:
// what a listing of the objects in memory walks. Each object enters the list
// when it is made and leaves it when it goes; released ones are left out.
#pragma once

#include <vector>

namespace ui {

class Object;

std::vector<Object*> live_objects();

namespace live_list {
// Called by the object's constructor and destructor only.
void enter(Object* o);
void leave(Object* o);
}  // namespace live_list

}  // namespace ui
