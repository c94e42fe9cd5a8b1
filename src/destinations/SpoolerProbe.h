#pragma once

namespace sw {

// Whether a print spooler may answer, judged without libcups from what decides where libcups
// would ask: CUPS_SERVER; else the ServerName of the user's and of the machine's client.conf, and
// the spooler's own socket and port on this machine. Only a server on this machine that refuses
// the connection, or a socket that is not there, counts as no answer: a server elsewhere, or one
// that does not refuse at once, may answer, and libcups is asked.
bool spoolerMayAnswer();

}  // namespace sw
