#pragma once

namespace dungeon_tool {

/// Sets up the C library's allocator for a process that makes one large layout and exits: the
/// memory of a layout, tens of megabytes at the largest sizes, comes from one heap that keeps
/// what is freed for the next allocation and that the kernel may back with huge pages, so it
/// costs a few dozen page faults instead of thousands. Call once, first thing in main; where
/// the allocator or the kernel does not take the advice, nothing changes.
void prepareForOneLargeLayout();

}  // namespace dungeon_tool
