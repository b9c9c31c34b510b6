#pragma once

// Hands the memory that the heap holds free back to the system. The C library keeps freed
// blocks for the next allocation and returns little of a large document's records when they go;
// a program calls this once it has dropped a document, so that a closed document leaves no
// hundreds of megabytes resident behind it.

namespace Platform {

void returnFreedMemory();

} // namespace Platform
