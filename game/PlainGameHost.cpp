/*
 * Gives every new host the reset game tables.
 */
#include "game/PlainGameHost.h"

PlainGameHost::PlainGameHost() {
    ResetGameTables(&tables);
}
