// Drags begun by code. Beginning one shows the source's DragIcon (a cursor
// file, the system's drag pointer when it has none or it cannot be read) over
// the whole application; a drop, by code or by releasing the mouse button,
// ends it and raises DragDrop on the object under the pointer, with the point
// in that object's form pixels; a cancel ends it without a drop. One drag at a
// time: beginning another ends the first without a drop. An outline drag
// shows, besides, a frame of the source's size over its form that follows
// the pointer.
#pragma once

namespace ui {

class Object;

enum class DragAction { Cancel = 0, Begin = 1, End = 2 };

void drag_by_code(Object& source, DragAction action);
// Begins a drag shown by an outline of the source.
void drag_outline(Object& source);
// The object being dragged; nullptr when no drag is under way.
Object* dragged_object();

}  // namespace ui
