#pragma once

#include <string>

namespace Testing {

// A vector animation of 100 x 100 at 30 frames per second, 30 frames long: a red 40 x 40 square on nothing,
// its centre moving at an even pace from (30, 50) on the first frame to (70, 50) on the last.
inline std::string MovingSquareAnimation() {
    return R"({"v":"5.5.2","fr":30,"ip":0,"op":30,"w":100,"h":100,"nm":"square","ddd":0,"assets":[],
"layers":[{"ddd":0,"ind":1,"ty":4,"nm":"square","sr":1,"ao":0,"ip":0,"op":30,"st":0,"bm":0,
"ks":{"o":{"a":0,"k":100},"r":{"a":0,"k":0},"a":{"a":0,"k":[0,0,0]},"s":{"a":0,"k":[100,100,100]},
"p":{"a":1,"k":[{"t":0,"s":[30,50,0],"e":[70,50,0],"i":{"x":[1],"y":[1]},"o":{"x":[0],"y":[0]}},
{"t":29,"s":[70,50,0]}]}},
"shapes":[{"ty":"gr","it":[{"ty":"rc","d":1,"p":{"a":0,"k":[0,0]},"s":{"a":0,"k":[40,40]},"r":{"a":0,"k":0}},
{"ty":"fl","c":{"a":0,"k":[1,0,0,1]},"o":{"a":0,"k":100},"r":1},
{"ty":"tr","p":{"a":0,"k":[0,0]},"a":{"a":0,"k":[0,0]},"s":{"a":0,"k":[100,100]},"r":{"a":0,"k":0},
"o":{"a":0,"k":100}}]}]}]})";
}

}  // namespace Testing
