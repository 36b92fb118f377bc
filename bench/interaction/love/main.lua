-- The peer of DragHoverBench's FreeDragWithHover: the same stress scene built in LOVE's Box2D (1,000
-- kinematic 0.8-unit boxes, 500 static 1.5-unit sensors over 40 x 20 units), and per frame only what a
-- bare game must do for a drag with hover: move the dragged body along the same curve, a picking query
-- at the pointer and a hover query around the dragged box, each sorted, and one 1/60 s step.
-- Run: love bench/interaction/love [frames]; prints milliseconds per frame.
local frames = tonumber(arg[2]) or 3000

local function run()
    local world = love.physics.newWorld(0, -9.81, true)
    love.math.setRandomSeed(7)
    local function box(kind, x, y, side, sensor, layer)
        local body = love.physics.newBody(world, x, y, kind)
        local fixture = love.physics.newFixture(body, love.physics.newRectangleShape(side, side), 1)
        fixture:setSensor(sensor)
        fixture:setUserData({layer = layer, z = 0})
        return body, fixture
    end
    local dragged = box("kinematic", 0, 0, 0.8, false, 9)
    for _ = 1, 1000 do
        box("kinematic", love.math.random() * 40 - 20, love.math.random() * 20 - 10, 0.8, false, 9)
    end
    for _ = 1, 500 do
        box("static", love.math.random() * 40 - 20, love.math.random() * 20 - 10, 1.5, true, 8)
    end
    world:update(1 / 60)

    local picked, hovered = {}, {}
    local function byDepth(a, b) return a:getUserData().z < b:getUserData().z end
    local function collect(into, x0, y0, x1, y1, test)
        for i = #into, 1, -1 do into[i] = nil end
        world:queryBoundingBox(x0, y0, x1, y1, function(fixture)
            if test(fixture) then into[#into + 1] = fixture end
            return true
        end)
        table.sort(into, byDepth)
    end

    local t = 0
    local start = love.timer.getTime()
    for _ = 1, frames do
        t = t + 1 / 60
        local x, y = 9 * math.sin(t * 0.7), 6 * math.sin(t * 1.1)
        collect(picked, x - 0.01, y - 0.01, x + 0.01, y + 0.01, function(f) return f:testPoint(x, y) end)
        dragged:setPosition(x, y)
        collect(hovered, x - 0.4, y - 0.4, x + 0.4, y + 0.4, function(f) return f:getUserData().layer == 8 end)
        world:update(1 / 60)
    end
    return (love.timer.getTime() - start) * 1000 / frames
end

function love.load()
    local major, minor, revision = love.getVersion()
    print(string.format("LOVE %d.%d.%d stress frame: %.4f ms", major, minor, revision, run()))
    love.event.quit()
end
