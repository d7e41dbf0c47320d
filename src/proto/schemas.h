// Start-up registration of the stored message schemas.
//
// The classes generated from workdata.proto, prj_manager.proto and
// calculations.proto register their descriptors and default instances with
// the library's generated pool while static objects are initialised. They
// live in a static library, where the linker keeps an object file only when
// something refers to it; registerSchemas() refers to every one of them, so
// a program that calls it (once, anywhere) carries all three files and has
// them registered before main runs.
#pragma once

#include <string>
#include <vector>

namespace schemas {

// Checks the library against the headers the classes were generated with
// (fatal on a mismatch) and makes sure every schema file is registered.
// Returns true when the generated pool holds all three files.
bool registerSchemas();

// The schema files as the generated pool names them, in registration order.
const std::vector<std::string> &schemaFileNames();

}  // namespace schemas
