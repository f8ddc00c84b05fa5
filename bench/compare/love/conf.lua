-- Window of the moving-sprites program: 1280 x 720, no vsync.
function love.conf(t)
    t.identity = "vantor_sprites_compare"
    t.window.title = "sprites"
    t.window.width = 1280
    t.window.height = 720
    t.window.vsync = 0
    t.window.resizable = false
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.video = false
end
