#pragma once

#include <string>
#include <vector>

// Replies that no server of ours sends: too deep, too long, cut short, of the wrong kinds, or with texts that would
// start a macro. Whatever reads a reply must take each of them without harm.
inline std::vector<std::string> hostileReplyBodies() {
    std::string rows = R"({"result":"ok","id":1,"data":[)";
    std::string creeps = R"({"result":"ok","game_data":"{\"creeps\":[)";
    std::string scores = R"({"result":"ok","online_count":"x","player_count":1e300,"scores":[)";
    for (int i = 0; i < 50'000; ++i) {
        rows += R"({"id":1,"name":"##x##","record":"1e40","progress":"99999999999999999999","img_path":"http )"
                R"( "},)";
        creeps += R"({\"name\":\"c\",\"id\":-1,\"health\":1e308,\"routeindex\":4294967296},null,)";
        scores += R"({"id":"1","nickname":"#a#","score":"-1","rank":"##","win_count":"9999999999",)"
                  R"("game_count":"-9999999999"},)";
    }
    rows += "7]}";
    creeps += "{}]}\"}";
    scores += "{}]}";
    return {
        std::string(100'000, '[') + std::string(100'000, ']'),
        std::string(100'000, '['),
        std::string("{\"result\":\"ok\",\0\"id\":5}", 22),
        std::string(4 << 20, 'x'),
        R"({"result":"ok","id":1e400,"game_id":-99999999999999999999,"scores":{"id":"1"},"opponent":"x"})",
        R"({"result":["ok"],"data":"rows","friends":[],"error":"flat","code":"1","lost":"a..b"})",
        R"({"result":"ok","data":{"0":{"id":1}},"opponent":{"id":{"deep":1}},"game_data":[1,2]})",
        R"({"result":"ok","code":0,"place":-3,"id":"77","state":{},"opponent_action":7})",
        R"({"result":"ok","error":{"code":"x","message":{"a":1}}})",
        "\xff\xfe\x00garbage",
        rows,
        creeps,
        scores,
    };
}
