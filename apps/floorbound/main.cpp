/*
 * Starts the game, handing RunApplication its type registration and bot hooks.
 */
#include "engine/app/Application.h"
#include "game/RegisterGame.h"
#include "game/debug/Bot.h"

int main(int argc, char** argv) {
    return floorbound::RunApplication(argc, argv, floorbound::RegisterGameTypes, floorbound::AddBot);
}
