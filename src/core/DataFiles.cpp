/*
 * Joins relative names onto DataFolder with a slash; stageDataPath(3), for example, gives
 * data/stages/stage3.dat.
 */
#include "core/DataFiles.h"

std::string dataPath(const std::string& relative) { return std::string(DataFolder) + "/" + relative; }

std::string stageDataPath(int32_t stage) { return dataPath("stages/stage" + std::to_string(stage) + ".dat"); }

std::string mapDataPath() { return dataPath("stages/map.dat"); }
