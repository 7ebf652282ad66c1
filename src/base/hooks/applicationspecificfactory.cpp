/*
 * Hands out the one installed factory under each of its interfaces. The conversion to a base keeps
 * null as null, so callers must expect it before installation.
 */
#include "base/hooks/applicationspecificfactory.h"

ApplicationSpecificFactory* factoriesPointer() {
    return ApplicationSpecificFactory::instance();
}

DatabaseFactory* databaseFactory() {
    return factoriesPointer();
}

MessageFactory* messageFactory() {
    return factoriesPointer();
}

ZMDCDsFactory* zmdCDsFactory() {
    return factoriesPointer();
}

UtilsFactory* utilsFactory() {
    return factoriesPointer();
}

TextviewerFactory* textviewerFactory() {
    return factoriesPointer();
}
