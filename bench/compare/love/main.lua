-- Moving-sprites frame time: N copies of one 32 x 32 PNG, each bouncing
-- inside 1280 x 720, drawn one love.graphics.draw call each (LÖVE batches
-- them itself). Same start positions and motion as bench/compare/vantor_sprites.cpp.
-- Settings from the environment: SPRITE_COUNT, SPRITE_FRAMES, SPRITE_WARMUP,
-- SPRITE_IMAGE. Prints "RESULT <count> <mean ms> <frames>" and quits.
local W, H, S = 1280, 720, 32

local count = tonumber(os.getenv("SPRITE_COUNT") or "") or 1000
local frames = tonumber(os.getenv("SPRITE_FRAMES") or "") or 200
local warmup = tonumber(os.getenv("SPRITE_WARMUP") or "") or 20
local imagePath = os.getenv("SPRITE_IMAGE")

local image
local xs, ys, vxs, vys = {}, {}, {}, {}
local frame, start = 0, 0

local function readFile(path)
    local f = assert(io.open(path, "rb"))
    local data = f:read("*a")
    f:close()
    return data
end

function love.load()
    love.graphics.setDefaultFilter("nearest", "nearest")
    local bytes = love.filesystem.newFileData(readFile(imagePath), "sprite.png")
    image = love.graphics.newImage(love.image.newImageData(bytes))
    for i = 0, count - 1 do
        xs[i + 1] = (i * 37) % (W - S)
        ys[i + 1] = (i * 53) % (H - S)
        vxs[i + 1] = (1 + i % 5) * ((i % 2 == 0) and 1 or -1)
        vys[i + 1] = (1 + i % 3) * ((i % 4 < 2) and 1 or -1)
    end
end

function love.update()
    local maxX, maxY = W - S, H - S
    for i = 1, count do
        local x, y = xs[i] + vxs[i], ys[i] + vys[i]
        if x < 0 then x = -x; vxs[i] = -vxs[i]
        elseif x > maxX then x = 2 * maxX - x; vxs[i] = -vxs[i] end
        if y < 0 then y = -y; vys[i] = -vys[i]
        elseif y > maxY then y = 2 * maxY - y; vys[i] = -vys[i] end
        xs[i], ys[i] = x, y
    end
end

function love.draw()
    love.graphics.clear(0x10 / 255, 0x20 / 255, 0x40 / 255)
    for i = 1, count do
        love.graphics.draw(image, xs[i], ys[i])
    end
end

-- The stock loop without its 1 ms sleep per frame: events, update, draw,
-- present; frames are timed from present to present as the other programs do.
function love.run()
    love.load()
    love.timer.step()
    return function()
        love.event.pump()
        for name in love.event.poll() do
            if name == "quit" then return 0 end
        end
        if frame == warmup then start = love.timer.getTime() end
        love.update()
        love.graphics.origin()
        love.draw()
        love.graphics.present()
        frame = frame + 1
        if frame == warmup + frames then
            local elapsed = love.timer.getTime() - start
            io.write(string.format("RESULT %d %.3f %d\n", count, elapsed * 1000 / frames, frames))
            io.flush()
            return 0
        end
    end
end
