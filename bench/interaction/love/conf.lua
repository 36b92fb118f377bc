-- Headless: only the physics and the timer run.
function love.conf(t)
    t.window = false
    t.modules.graphics = false
    t.modules.window = false
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.video = false
    t.modules.image = false
    t.modules.font = false
end
