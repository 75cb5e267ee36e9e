#pragma once

namespace zelk::test
{
// Keeps a test process away from the settings that the editor shares with
// every user of the machine. On Linux the framework keeps them in
// /var/.<application>; where this process could write there (as root), it
// gets a private mount namespace with an empty /var of its own, gone when the
// process ends. Where it can't write there, the editor falls back to the
// user's own file, which lies under the temporary HOME. Throws when neither
// holds. Call first thing in main, before any thread starts.
void sandboxMachineSettings();

// True when this process can't reach the machine-wide settings: it can't
// write there, or it runs in a sandbox made by sandboxMachineSettings (its
// own or its parent's). A test program started by a test checks this before
// it touches any settings.
bool machineSettingsAreSandboxed();
} // namespace zelk::test
