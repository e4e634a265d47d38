#pragma once

namespace server {

class ProcedureRegistry;

// The procedures compiled into the program: every SQL file under server/procedures/ and the
// procedures written in C++.
void registerBuiltinProcedures(ProcedureRegistry &registry);

} // namespace server
